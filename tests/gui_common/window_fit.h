// Whether a window holds what it shows at its present size: every shown
// control at least as large as the toolkit asks for it, and nothing lying
// outside its parent's client area (so nothing outside the top-level
// window's). Book controls are looked into at their current page only: a
// test selects each page in turn.
#pragma once

#include <wx/arrstr.h>
#include <wx/window.h>

// One line per fault, naming the control, its size and what it needs; empty
// when everything fits. Only the width of a text that ellipsises itself may
// give way (its text is shortened, not cut).
wxArrayString WindowFitFaults(wxWindow* window);

// A test failure listing the faults, headed by `what`, when there are any.
void ExpectWindowFits(wxWindow* window, const wxString& what);

// Whether GTK draws with GDK_SCALE above 1 in this run.
bool IsScaledRun();

// The name of a picture of the run: with GDK_SCALE=2, "_scale2" follows, so
// the pictures of both runs are kept.
wxString ScaledPictureName(const wxString& name);
