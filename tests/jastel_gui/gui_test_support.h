// Helpers of the configurator's GUI tests: the test application derived from
// the real one, waiting on the event loop, dialog expectations that check the
// text they answer, and the fixture that starts and stops the real main window.
#pragma once

#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <functional>

#include "app.h"
#include "main_frame.h"

#include "gui_common.h"

// Sends a menu or tool command to the frame as the user's choice would.
void SendCommand(wxWindow* window, int id, int selection = 0);

// Selects `row` in `list` and sends the event the list sends when the user
// picks it.
void SelectInList(wxComboBox* list, int row);
// The same for the row showing `caption`, which must be in the list.
void ChooseInList(wxComboBox* list, const wxString& caption);

// A click on the check box `id` in `parent`, which only an enabled, shown box takes.
void ClickCheckBox(wxWindow* parent, int id, bool checked);
// The user's choice of the item with this caption in the choice list `id` in
// `parent`, which must offer it and be enabled and shown.
void ChooseInChoice(wxWindow* parent, int id, const wxString& caption);
// Adds a line to `faults` for every shown child of `parent`, at any depth, that
// sticks out of its parent or overlaps a sibling. A notebook places its pages
// itself: only the page on view is looked into.
void CheckLayout(wxWindow* parent, wxArrayString& faults);

// The test application: the real one, which then runs the tests in its main loop.
class TTestApp : public TApp {
 public:
  bool OnInit() override;
  int OnRun() override;

  // The main window the real start-up created, before any test closed it.
  wxString startupTitle;
  wxSize startupSize;
  bool startupMarkerHeld = false;

 private:
  int result = 1;
};
wxDECLARE_APP(TTestApp);

// A file dialog, answered with `path`; records the folder and name it proposed.
class ExpectFile : public wxExpectModalBase<wxFileDialog, ExpectFile> {
 public:
  struct TProposal {
    wxString title;  // the dialog's message, which GTK shows as its title
    wxString folder;
    wxString name;
    wxString wildcard;
    long style = 0;
    int filterIndex = -1;
  };
  ExpectFile(const wxString& path, TProposal* proposal = nullptr, int answer = wxID_OK)
      : path(path), proposal(proposal), answer(answer) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override;

 private:
  wxString path;
  TProposal* proposal;
  int answer;
};

// Every test starts the real main window on an empty settings store (unless
// it asks otherwise) and closes it, as a user would, at the end.
class ConfiguratorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Closes the window (which saves the settings) and waits until it is gone.
  void CloseConfigurator();
  // Closes and starts again on the same store.
  void Restart();
  TMainFrame* StartConfigurator();

  static wxString SettingsFilePath();
  static wxString HomeFolder();

  TMainFrame* frame = nullptr;
};

