// The frame, device entry and record copy that an advanced settings dialog
// test works on: a real device entry on a main-window-like frame, and the
// dialog under test editing `copy`, shown without a modal loop.
#pragma once

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/weakref.h>

#include "gui_test_support.h"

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
