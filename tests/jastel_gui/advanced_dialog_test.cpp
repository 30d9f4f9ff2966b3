// The advanced-settings dialog frame and the copy-edit-accept round of a kind.
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <memory>
#include <typeinfo>

#include "Qdr_device.h"
#include "Qdr_device_page.h"
#include "advanced_settings_dialog.h"
#include "gui_test_support.h"

namespace {

// A kind's dialog in miniature: one text that edits the copy's call sign.
class TCallSignDialog : public TAdvancedSettingsDialog {
 public:
  // Every text event writes the control's value into the copy at once, so the copy holds what was
  // typed while the caller's configuration stays as it was; FinishDialogCreation is called last,
  // once the sizer holds the control.
  TCallSignDialog(wxWindow* parent, TDevice* device, TConfiguration_Qdr* copy)
      : TAdvancedSettingsDialog(parent, device), copy(copy) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    callSign = new wxTextCtrl(this, wxID_ANY);
    callSign->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { this->copy->SetCallSign(callSign->GetValue()); });
    sizer->Add(callSign, 0, wxALL | wxEXPAND, 10);
    FinishDialogCreation(sizer);
  }
  // The destructor reads the copy, so a dialog that outlived its copy would read freed memory. The
  // value is kept so the OK test can check that the copy was still there.
  ~TCallSignDialog() override { callSignAtDestruction = copy->GetStrCallSign(); }

  // ChangeValue sends no text event, so refreshing the control does not write back into the copy.
  // Trim drops the trailing padding that the stored call sign carries, so "OK1OLD" is shown.
  void UpdateControls() override { callSign->ChangeValue(copy->GetStrCallSign().Trim()); }

  TConfiguration_Qdr* copy;
  wxTextCtrl* callSign;
  // Static, because the dialog no longer exists when the test reads it.
  static wxString callSignAtDestruction;
};
wxString TCallSignDialog::callSignAtDestruction;

// The real stack-switch device, whose advanced dialog is replaced by the miniature above.
class TTestDevice_Qdr : public TDevice_Qdr {
 protected:
  TAdvancedSettingsDialog* NewAdvancedSettingsDialog(wxWindow* parent, TConfiguration_Qdr* copy) override {
    return new TCallSignDialog(parent, this, copy);
  }
};

// What the expectation saw while the dialog was modal, read by the test after wxTEST_DIALOG
// returns.
struct TDialogSeen {
  wxString title;
  wxString shownCallSign;
  bool cancelLeftOfOk = false;
  wxSize logoSize;
  bool resizable = true;
  // A weak reference that becomes null once the dialog is destroyed, so the test can tell whether
  // it outlived the command.
  wxWeakRef<wxDialog> dialog;
};

}  // namespace

// wxTEST_DIALOG matches a modal TCallSignDialog against this specialization, which takes the text
// to type, the button to answer with and where to record what it saw.
template <>
class wxExpectModal<TCallSignDialog> : public wxExpectModalBase<TCallSignDialog> {
 public:
  wxExpectModal(const wxString& callSign, int answer, TDialogSeen* seen)
      : callSign(callSign), answer(answer), seen(seen) {}

 protected:
  // Runs while the dialog is modal: it records the title, buttons, logo and style first, then
  // types the new call sign, and returns `answer` as the modal result.
  int OnInvoked(TCallSignDialog* dialog) const override {
    seen->title = dialog->GetTitle();
    seen->shownCallSign = dialog->callSign->GetValue();
    auto* ok = dialog->FindWindow(wxID_OK);
    auto* cancel = dialog->FindWindow(wxID_CANCEL);
    // True only when both buttons exist, Cancel lies left of OK, and both carry their standard
    // labels.
    seen->cancelLeftOfOk = ok && cancel && cancel->GetPosition().x < ok->GetPosition().x &&
                           ok->GetLabel() == "OK" && cancel->GetLabel() == "Cancel";
    // If several bitmaps are children, the last one found sets the size.
    for (wxWindow* child : dialog->GetChildren())
      if (auto* logo = dynamic_cast<wxStaticBitmap*>(child)) seen->logoSize = logo->GetBitmap().GetSize();
    seen->resizable = dialog->HasFlag(wxRESIZE_BORDER);
    seen->dialog = dialog;
    dialog->callSign->SetValue(callSign);  // as typed: the text event edits the copy
    return answer;
  }

 private:
  wxString callSign;
  int answer;
  TDialogSeen* seen;
};

namespace {

// Builds the stack-switch page on a frame with two status fields and loads call sign OK1OLD marked
// as just read, so each test starts from a configuration freshly read from a device.
class AdvancedDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = new wxFrame(nullptr, wxID_ANY, "advanced", wxDefaultPosition, wxSize(700, 520));
    window->CreateStatusBar(2);
    panel = new wxPanel(window);
    page = device.CreateDevicePanel(panel);
    configuration = device.GetConfiguration_Qdr();
    configuration->SetCallSign(wxString("OK1OLD"));
    // The just-read mark is set before UpdateControls, so the status line shows "Configuration
    // read from the device", which the cancel test expects to survive.
    configuration->SetJustRead();
    device.UpdateControls();
  }
  void TearDown() override {
    device.DestroyDevicePanel();
    window->Destroy();
    YieldEvents();
  }
  // The page's summary text, reached through a cast to the stack-switch page type.
  wxString Summary() { return dynamic_cast<TDevicePanel_Qdr*>(page)->GetSummaryControl()->GetValue(); }

  TTestDevice_Qdr device;
  wxFrame* window = nullptr;
  wxPanel* panel = nullptr;
  TDevicePanel* page = nullptr;
  TConfiguration_Qdr* configuration = nullptr;
};

}  // namespace

// A cancelled dialog must leave the call sign, the just-read mark and the status line as they
// were.
TEST_F(AdvancedDialogTest, CancelLeavesTheConfigurationAndItsMarkUntouched) {
  TDialogSeen seen;
  wxTEST_DIALOG(device.PopUpAdvancedSettingsDialog(window),
                wxExpectModal<TCallSignDialog>("OK1NEW", wxID_CANCEL, &seen));
  EXPECT_EQ(seen.title, "Quadrix advanced settings");
  EXPECT_EQ(seen.shownCallSign, "OK1OLD");
  EXPECT_TRUE(seen.cancelLeftOfOk);
  EXPECT_EQ(seen.logoSize, wxSize(144, 24));
  EXPECT_FALSE(seen.resizable);
  EXPECT_FALSE(seen.dialog) << "the dialog is destroyed when the command ends";
  EXPECT_EQ(configuration->GetStrCallSign().Trim(), "OK1OLD");
  EXPECT_TRUE(configuration->IsJustRead());
  EXPECT_EQ(window->GetStatusBar()->GetStatusText(1), "Configuration read from the device");
}

// Accepting copies the edit into the configuration, drops the just-read mark, refreshes the
// summary and empties status field 1.
TEST_F(AdvancedDialogTest, OkTakesTheEditedCopyAndClearsTheStatusLine) {
  TDialogSeen seen;
  // Through the page's button, as the user opens it.
  wxCommandEvent click(wxEVT_BUTTON, TDevicePanel_Qdr::ID_BUTTON_ADVANCED);
  // The event carries the button as its source, as a real click would.
  click.SetEventObject(page->FindWindow(TDevicePanel_Qdr::ID_BUTTON_ADVANCED));
  wxTEST_DIALOG(page->GetEventHandler()->ProcessEvent(click),
                wxExpectModal<TCallSignDialog>("OK1NEW", wxID_OK, &seen));
  EXPECT_EQ(configuration->GetStrCallSign().Trim(), "OK1NEW");
  EXPECT_FALSE(configuration->IsJustRead());
  // In the summary the call sign is padded with spaces to a fixed width.
  EXPECT_TRUE(Summary().Contains("  - callsign: OK1NEW      \n"));
  EXPECT_EQ(window->GetStatusBar()->GetStatusText(1), "");
  // The dialog went while the copy it edits was still there.
  EXPECT_EQ(TCallSignDialog::callSignAtDestruction.Trim(), "OK1NEW");
}

// The copy lives on this stack frame, so the dialog must be fully destroyed before the test
// returns.
TEST_F(AdvancedDialogTest, ScreenshotOfTheDialogFrame) {
  TConfiguration_Qdr copy = *configuration;
  auto* dialog = new TCallSignDialog(window, &device, &copy);
  wxWeakRef<wxDialog> shown(dialog);
  window->Show();
  dialog->Show();
  EXPECT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }));
  EXPECT_TRUE(SaveScreenshot(dialog, "jastel_advanced_dialog_frame"));
  dialog->Destroy();
  // Destroy only schedules the deletion; waiting until the weak reference is null makes the
  // destructor, which reads `copy`, run while `copy` still exists.
  EXPECT_TRUE(WaitFor([&shown] { return !shown; }));  // before the copy goes
}

namespace {

// The information box of a kind without an advanced dialog: its text, one OK
// button and the information icon.
class ExpectNoOtherSettings : public wxExpectModalBase<wxMessageDialog, ExpectNoOtherSettings> {
 protected:
  // Checks the box's caption and text, that OK is its only button and that the information icon is
  // set, then answers OK.
  int OnInvoked(wxMessageDialog* dialog) const override {
    EXPECT_EQ(dialog->GetCaption(), "Information");
    EXPECT_EQ(dialog->GetMessage(), "Device has no other settings");
    const long style = dialog->GetMessageDialogStyle();
    EXPECT_EQ(style & (wxOK | wxCANCEL | wxYES_NO), wxOK);
    EXPECT_EQ(style & wxICON_MASK, wxICON_INFORMATION);
    return wxID_OK;
  }
  // Names this expectation in the framework's messages when the box does not appear as expected.
  wxString GetDefaultDescription() const override { return "\"Device has no other settings\" box"; }
};

}  // namespace

// The catalogue entry itself, for a kind without a page or a dialog of its own.
TEST(BaseDeviceTest, ShowsAPlainPageAndHasNoOtherSettings) {
  // A base device with a plain configuration, so neither CreateDevicePanel nor
  // PopUpAdvancedSettingsDialog is overridden.
  TDevice device(PT_QDR, std::make_unique<TConfiguration>(), std::make_unique<TProtocol_Qdr>());
  auto* window = new wxFrame(nullptr, wxID_ANY, "base device", wxDefaultPosition, wxSize(700, 520));
  window->CreateStatusBar(2);
  auto* panel = new wxPanel(window);
  TDevicePanel* page = device.CreateDevicePanel(panel);
  ASSERT_NE(page, nullptr);
  // typeid on the dereferenced pointer gives the dynamic type, so a derived page would fail this
  // check.
  EXPECT_EQ(typeid(*page), typeid(TDevicePanel));
  EXPECT_EQ(page->GetParent(), panel);
  EXPECT_TRUE(page->GetChildren().empty());
  EXPECT_EQ(device.CreateDevicePanel(panel), page) << "one page while it is shown";

  // Even with the just-read mark set, the base UpdateControls leaves the status line empty.
  device.GetConfiguration()->SetJustRead();
  device.UpdateControls();  // nothing to refresh, not even the status line
  EXPECT_EQ(window->GetStatusBar()->GetStatusText(1), "");
  wxTEST_DIALOG(device.PopUpAdvancedSettingsDialog(window), ExpectNoOtherSettings());
  EXPECT_TRUE(device.GetConfiguration()->IsJustRead()) << "the configuration is left alone";

  // The page is torn down before the frame that owns its parent panel.
  device.DestroyDevicePanel();
  window->Destroy();
  YieldEvents();
}
