// The frame, device entry and record copy that an advanced settings dialog
// test works on: a real device entry on a main-window-like frame, and the
// dialog under test editing `copy`, shown without a modal loop.
#pragma once

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/weakref.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui_test_support.h"

// The captions a drop-down list offers, and the one selected (empty for none).
inline std::vector<wxString> Captions(wxChoice* list) {
  std::vector<wxString> captions;
  for (unsigned i = 0; i < list->GetCount(); ++i) captions.push_back(list->GetString(i));
  return captions;
}

inline wxString Selected(wxChoice* list) {
  return list->GetSelection() == wxNOT_FOUND ? wxString() : list->GetStringSelection();
}

// '1' enabled, '0' greyed out, '-' hidden: one character per control.
inline std::string States(const std::vector<wxWindow*>& controls) {
  std::string states;
  for (wxWindow* control : controls) states += !control->IsShown() ? '-' : control->IsEnabled() ? '1' : '0';
  return states;
}

// The modal advanced dialog of a round through the page: `edit` changes it as
// the user would, then a click on `button` closes it. With ShowEveryPage each
// page comes on view first, as a user looking through them would bring it.
template <class Dialog, bool ShowEveryPage>
class ExpectAdvancedDialog : public wxExpectModalBase<Dialog> {
 public:
  ExpectAdvancedDialog(std::function<void(Dialog*)> edit, int button) : edit(std::move(edit)), button(button) {}

 protected:
  int OnInvoked(Dialog* dialog) const override {
    if constexpr (ShowEveryPage) {
      auto* book = dialog->GetNotebook();
      for (size_t p = 0; p < book->GetPageCount(); ++p) book->SetSelection(p);
    }
    edit(dialog);
    wxWindow* pressed = dialog->FindWindow(button);
    wxCommandEvent click(wxEVT_BUTTON, button);
    click.SetEventObject(pressed);
    pressed->ProcessWindowEvent(click);
    return button;
  }

 private:
  std::function<void(Dialog*)> edit;
  int button;
};

template <class Device, class Configuration, class Dialog>
class AdvancedDialogFixture : public ::testing::Test {
 protected:
  explicit AdvancedDialogFixture(const char* title) : title(title) {}

  // The frame and its panel; a test's own SetUp adds the page and shows the frame.
  void SetUp() override {
    window = new wxFrame(nullptr, wxID_ANY, title, wxPoint(20, 20), wxSize(700, 520));
    window->CreateStatusBar(2);
    panel = new wxPanel(window);
  }
  void TearDown() override {
    CloseDialog();
    device.DestroyDevicePanel();
    window->Destroy();
    YieldEvents();
  }

  Dialog* OpenDialog() {
    copy = *configuration;
    dialog = new Dialog(window, &device, &copy);
    dialog->Show();
    EXPECT_TRUE(WaitFor([this] { return dialog->IsShownOnScreen(); }));
    return dialog;
  }
  void CloseDialog() {
    if (!dialog) return;
    wxWeakRef<wxDialog> going(dialog);
    dialog->Destroy();
    EXPECT_TRUE(WaitFor([&going] { return !going; }));  // before the copy goes
    dialog = nullptr;
  }

  Device device;
  wxFrame* window = nullptr;
  wxPanel* panel = nullptr;
  Configuration* configuration = nullptr;
  Configuration copy;
  Dialog* dialog = nullptr;

 private:
  const char* title;
};
