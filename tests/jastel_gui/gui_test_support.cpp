/*
 * Drives the configurator's GUI the way a user would. The helpers send the same events that menus,
 * combo boxes, check boxes and choice lists send, and CheckLayout walks the window tree looking
 * for misplaced controls. TTestApp runs the real application's start-up, records the first main
 * window, runs the tests from inside OnInit, and then returns their result from OnRun. ExpectFile
 * answers file dialogs and records what they proposed. Before each test, ConfiguratorTest closes
 * any open main window, deletes the settings file and starts a new main window; it closes that
 * window again in TearDown.
 */
#include "gui_test_support.h"

#include <wx/checkbox.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <vector>

#include "busy_notice.h"
#include "running_marker.h"
#include "settings_store.h"


void SendCommand(wxWindow* window, int id, int selection) {
  // Processed directly by the window's handler, not queued, so the command has been handled before
  // YieldEvents is called.
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(window);
  event.SetInt(selection);
  window->GetEventHandler()->ProcessEvent(event);
  YieldEvents();
}

void SelectInList(wxComboBox* list, int row) {
  // In wxWidgets, SetSelection called from code sends no event, so the event a user's pick would
  // produce is built and sent by hand.
  list->SetSelection(row);
  wxCommandEvent event(wxEVT_COMBOBOX, list->GetId());
  event.SetEventObject(list);
  event.SetInt(row);
  list->GetEventHandler()->ProcessEvent(event);
}

void ChooseInList(wxComboBox* list, const wxString& caption) {
  // The search is case-sensitive; when the caption is missing, the ASSERT returns before anything
  // is selected.
  const int row = list->FindString(caption, true);
  ASSERT_NE(row, wxNOT_FOUND) << caption;
  SelectInList(list, row);
}

void ClickCheckBox(wxWindow* parent, int id, bool checked) {
  auto* box = dynamic_cast<wxCheckBox*>(parent->FindWindow(id));
  ASSERT_NE(box, nullptr) << "control " << id;
  ASSERT_TRUE(box->IsShown() && box->IsEnabled()) << "box " << id << " cannot be clicked";
  // The value is set first so that a handler reading the box sees the new state, which the event's
  // int also carries.
  box->SetValue(checked);
  wxCommandEvent event(wxEVT_CHECKBOX, id);
  event.SetEventObject(box);
  event.SetInt(checked);
  box->ProcessWindowEvent(event);
}

void ChooseInChoice(wxWindow* parent, int id, const wxString& caption) {
  auto* list = dynamic_cast<wxChoice*>(parent->FindWindow(id));
  ASSERT_NE(list, nullptr) << "control " << id;
  const int index = list->FindString(caption, true);
  ASSERT_NE(index, wxNOT_FOUND) << caption << " is not offered by list " << id;
  ASSERT_TRUE(list->IsShown() && list->IsEnabled()) << "list " << id << " cannot be used";
  list->SetSelection(index);
  wxCommandEvent event(wxEVT_CHOICE, id);
  event.SetEventObject(list);
  event.SetInt(index);
  event.SetString(caption);
  list->ProcessWindowEvent(event);
}

// Recurses into each shown child. Windows of a book control are not checked; only the page on view
// is searched. Top-level children such as dialogs are skipped.
void CheckLayout(wxWindow* parent, wxArrayString& faults) {
  if (auto* book = dynamic_cast<wxBookCtrlBase*>(parent)) {
    if (book->GetCurrentPage()) CheckLayout(book->GetCurrentPage(), faults);
    return;
  }
  const wxSize area = parent->GetClientSize();
  std::vector<wxWindow*> shown;
  for (wxWindow* child : parent->GetChildren())
    if (child->IsShown() && !child->IsTopLevel()) shown.push_back(child);
  auto name = [](wxWindow* window) {
    return wxString::Format("%s %d \"%s\"", window->GetClassInfo()->GetClassName(), window->GetId(),
                            window->GetLabel());
  };
  for (size_t i = 0; i < shown.size(); ++i) {
    const wxRect rect = shown[i]->GetRect();
    // GetRight is x + width − 1. With a client width of 100, a child 100 wide at x = 0 ends at 99
    // and fits, while the same child at x = 1 ends at 100 and is reported.
    if (rect.x < 0 || rect.y < 0 || rect.GetRight() >= area.x || rect.GetBottom() >= area.y)
      faults.Add(name(shown[i]) + " lies outside " + name(parent));
    // Starting j after i compares each pair of siblings once, so each overlap is reported once.
    for (size_t j = i + 1; j < shown.size(); ++j)
      if (rect.Intersects(shown[j]->GetRect())) faults.Add(name(shown[i]) + " overlaps " + name(shown[j]));
    CheckLayout(shown[i], faults);
  }
}

// ---------------------------------------------------------------- application

bool TTestApp::OnInit() {
  // The real initialisation runs first; if it fails, the application stops without running any
  // tests.
  if (!TApp::OnInit()) return false;
  // The tests close and reopen main windows; the run ends when they are done.
  SetExitOnFrameDelete(false);
  wxImage::AddHandler(new wxPNGHandler);
  // Saved before any test closes the start-up window, so tests can still check it later.
  if (auto* first = dynamic_cast<TMainFrame*>(GetTopWindow())) {
    startupTitle = first->GetTitle();
    startupSize = first->GetSize();
  }
  startupMarkerHeld = TRunningMarker::IsRunning(RUNNING_MARKER_NAME);
  RunTestsInMainLoop(*this, result);
  return true;
}

int TTestApp::OnRun() {
  // The base run's own return value is thrown away; the exit code is the tests' result, which
  // starts at 1.
  TApp::OnRun();
  return result;
}

// ---------------------------------------------------------------- expectations

int ExpectFile::OnInvoked(wxFileDialog* dialog) const {
  // The proposal is read before SetPath, which would otherwise change the folder and name
  // recorded.
  if (proposal) {
    proposal->title = dialog->GetMessage();
    proposal->folder = dialog->GetDirectory();
    proposal->name = dialog->GetFilename();
    proposal->wildcard = dialog->GetWildcard();
    proposal->style = dialog->GetWindowStyle();
    proposal->filterIndex = dialog->GetFilterIndex();
  }
  dialog->SetPath(path);
  return answer;
}

// ---------------------------------------------------------------- fixture

wxString ConfiguratorTest::HomeFolder() { return wxGetHomeDir(); }

wxString ConfiguratorTest::SettingsFilePath() {
  return TSettingsStore("Zarvelin", "jastel").UserFilePath();
}

TMainFrame* ConfiguratorTest::StartConfigurator() {
  // Waits until the window is on screen and then until its page has been measured again, because
  // the window's size is only final at that point.
  frame = wxGetApp().CreateMainFrame();
  EXPECT_TRUE(WaitFor([this] { return frame->IsShownOnScreen(); }));
  // Once drawn, the page is measured again: the window takes its final size.
  EXPECT_TRUE(WaitFor([this] { return frame->IsPageMeasuredShown(); }));
  return frame;
}

void ConfiguratorTest::CloseConfigurator() {
  if (!frame) return;
  // The weak reference turns null once the frame is destroyed, which lets the test wait for a
  // closing that happens later in the event loop.
  wxWeakRef<TMainFrame> closing(frame);
  frame->Close(true);
  EXPECT_TRUE(WaitFor([&closing] { return !closing; })) << "the main window did not go away";
  // Cleared so that a second call, such as the one in TearDown, returns at once.
  frame = nullptr;
}

void ConfiguratorTest::Restart() {
  CloseConfigurator();
  StartConfigurator();
}

void ConfiguratorTest::SetUp() {
  // Close whatever an earlier test or the start-up left open, without letting
  // it write into the next test's store.
  std::vector<wxWindow*> open(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  for (wxWindow* window : open) {
    if (auto* main = dynamic_cast<TMainFrame*>(window)) {
      frame = main;
      CloseConfigurator();
    }
  }
  // Deleted only after the old windows are closed, since closing saves the settings and would
  // otherwise write the file back.
  if (wxFileExists(SettingsFilePath())) wxRemoveFile(SettingsFilePath());
  TurnOffRigDlg::firstTime = false;  // the warning's own test turns it back on
  StartConfigurator();
}

void ConfiguratorTest::TearDown() { CloseConfigurator(); }
