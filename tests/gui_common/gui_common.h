// Helpers that both programs' GUI tests use: waiting on the event loop,
// message boxes answered by expectation, screenshots, and the test program's
// main() with an isolated home folder and wx assertions as test failures.
#pragma once

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

// Test messages show texts, not pointers.
inline void PrintTo(const wxString& text, std::ostream* out) { *out << '"' << text.utf8_str().data() << '"'; }

// Lets pending events, deferred calls and idle handlers run.
void YieldEvents();
// Runs the event loop until `condition` holds or `timeoutMs` passes (stretched
// by the tests' time factor, see deadline.h).
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);
// Runs the event loop for `ms`: for things that must NOT happen in that time.
void RunEventLoopFor(int ms);

// The screen's pixels in `rect` (0xRRGGBB, row by row), read through a
// display connection of the caller's own: safe on any thread, also while the
// user-interface thread is blocked. Empty when the screen cannot be read.
std::vector<uint32_t> GrabScreenPixels(const wxRect& rect);

// Notes the popup menu that is open, so that a test whose synthetic key was
// lost can close the menu itself and fail, instead of waiting in the menu's
// loop for a key that never comes.
class PopupMenuWatch : public wxEventFilter {
 public:
  PopupMenuWatch();
  ~PopupMenuWatch() override;
  int FilterEvent(wxEvent& event) override;
  bool IsMenuOpen() const { return open != nullptr; }
  // Closes the open popup menu without any input; false when none is open.
  bool CloseOpenMenu();

 private:
  wxMenu* open = nullptr;
};

// Saves the window's pixels as build/<preset>/artefacts/<name>.png once they
// have settled.
bool SaveScreenshot(wxWindow* window, const wxString& name);

// Outside wxTEST_DIALOG no dialog is expected: fail and dismiss it instead of
// waiting for a user who is not there.
class TUnexpectedDialogHook : public wxTestingModalHook {
 protected:
  int Enter(wxDialog* dialog) override {
    ADD_FAILURE() << DescribeUnexpectedDialog(dialog) << " was shown unexpectedly.";
    return wxID_CANCEL;
  }
};

// A message box with this title whose text is `text` (when `whole`) or starts
// with it, answered with `answer`.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
 public:
  ExpectMessage(const wxString& title, const wxString& text, bool whole = true, int answer = wxID_OK)
      : title(title), text(text), whole(whole), answer(answer) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override;
  wxString GetDefaultDescription() const override;

 private:
  wxString title;
  wxString text;
  bool whole;
  int answer;
};

// Runs the tests from inside `app`'s main loop once it has started (under one
// TUnexpectedDialogHook), then closes every window and ends the loop; the
// tests' result lands in `result`.
void RunTestsInMainLoop(wxApp& app, int& result);

// The GUI test program's main(): points HOME and the XDG folders at a fresh
// temporary folder named after `program`, runs `prepare` (if any) before the
// toolkit starts, turns wx assertions into test failures and runs the
// application that wxIMPLEMENT_APP_NO_MAIN declared, which runs the tests.
int GuiTestMain(int argc, char** argv, const char* program, void (*prepare)() = nullptr);
