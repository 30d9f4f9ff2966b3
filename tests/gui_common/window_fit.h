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

// The faults as a test message, one per line, headed by `what`.
wxString DescribeFitFaults(const wxString& what, const wxArrayString& faults);
