// Every window of the configurator holds its content at the size it opens
// with: the main window with either device page, both advanced dialogs on
// every page (with what the most demanding records show), and the assign
// serial device dialog. Each is saved as a picture (build/<preset>/artefacts/).
// ctest runs these tests once more with GDK_SCALE=2.
#include <wx/bookctrl.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <vector>

#include "Qdr_advanced_dialog.h"
#include "Qdr_const.h"
#include "Qdr_device_page.h"
#include "Zel_advanced_dialog.h"
#include "Zel_configuration.h"
#include "Zel_device_page.h"
#include "assign_serial_device_dialog_ui.h"
#include "fake_dev_tree.h"
#include "gui_test_support.h"
#include "window_fit.h"

namespace {

void ExpectFitsAndSave(wxWindow* window, const wxString& name) {
  ExpectWindowFits(window, name);
  EXPECT_TRUE(SaveScreenshot(window, ScaledPictureName(name))) << name;
}

wxString PicturePart(const wxString& caption) {
  wxString part;
  for (const wxUniChar c : caption) part += wxIsalnum(c) ? c : wxUniChar('_');
  return part;
}

// Calls `visit` once with every page of every book of `window` shown (the
// pages of a book on a page in turn), with the captions that lead there.
void ForEachPage(wxWindow* window, const std::function<void(const wxString&)>& visit,
                 const wxString& path = wxString());

wxBookCtrlBase* FirstBook(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (child->IsTopLevel()) continue;
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) return book;
    if (wxBookCtrlBase* inner = FirstBook(child)) return inner;
  }
  return nullptr;
}

void ForEachPage(wxWindow* window, const std::function<void(const wxString&)>& visit, const wxString& path) {
  wxBookCtrlBase* book = FirstBook(window);
  if (!book) {
    visit(path);
    return;
  }
  for (size_t i = 0; i < book->GetPageCount(); ++i) {
    book->SetSelection(i);  // as the user's click on the tab: the page is built and shown
    // On the tab, as after that click: a field's blinking cursor would keep
    // the picture from settling.
    book->SetFocus();
    YieldEvents();
    const wxString caption = PicturePart(book->GetPageText(i));
    ForEachPage(book->GetPage(i), visit, path.empty() ? caption : path + "_" + caption);
  }
}

// ---------------------------------------------------------------- dialogs

// The records whose dialogs show the most: a CAT rig, every split kind, the
// change pulse with its frequency interval; the BOP columns of the memories,
// texts as wide as the fields take.
void ZelShowingMost(TConfiguration_Zel& c) {
  c.SetRigType(28);  // a CAT rig: every CAT field in use
  c.SetAllowExternalSwitch(true);
  c.SetExternalSwitchOnAcc(true);
  for (int band = 0; band < 11; ++band)
    c.SetBandSplitKind(band, band % 2 ? BAND_SPLIT_BY_EXTERNAL_SWITCH : BAND_SPLIT_BY_FREQUENCY);
  c.SetMultiOutMode(MULTI_CHANGE_PULSE_GENERATOR);
  c.SetChangePulseInterval(0x4A);
}

void QdrShowingMost(TConfiguration_Qdr& c) {
  c.SetStackType(TARNIS_STACK_PAIRER);
  c.SetBopChoiceEnabled(0, true);  // the independent BOP columns of the memories
  c.SetCallSign(wxString("WWWWWWWWWWWW"));
  c.SetSwitchDescription(wxString("WWWWWWWWWWWWWWWWWWWWWWWW"));
}

struct DialogCase {
  const char* name;
  int kind;  // index in the device catalogue
  std::function<wxDialog*(TMainFrame*, std::shared_ptr<void>&)> open;
  std::vector<wxString> pages;  // as walked: a page of a page after its page's caption
};

const std::vector<wxString> ZEL_PAGES = {"Band_data_source", "CW___PTT", "Band_plan", "Outputs", "Special"};
const std::vector<wxString> QDR_PAGES = {"Switch_operation",
                                         "Hot_switch_protection",
                                         "Button_control",
                                         "Memories",
                                         "Info_panel_General",
                                         "Info_panel_Exclusive_toggle_mode",
                                         "Info_panel_Memory_mode"};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

// The kind's dialog over a copy of its record, changed by `change`; `keep`
// holds the copy for as long as the dialog lives.
template <typename Device, typename Dialog, typename Configuration>
std::function<wxDialog*(TMainFrame*, std::shared_ptr<void>&)> KindDialog(void (*change)(Configuration&)) {
  return [change](TMainFrame* frame, std::shared_ptr<void>& keep) -> wxDialog* {
    auto* device = dynamic_cast<Device*>(&frame->CurrentDevice());
    if (!device) return nullptr;
    auto copy = std::make_shared<Configuration>(*device->GetKindConfiguration());
    if (change) change(*copy);
    keep = copy;
    return new Dialog(device->GetDevicePanel(), device, copy.get());
  };
}

class DialogFitTest : public ConfiguratorTest, public ::testing::WithParamInterface<DialogCase> {};

}  // namespace

TEST_P(DialogFitTest, EveryPageFits) {
  const DialogCase& c = GetParam();
  SendCommand(frame, ID_SELECT_DEVICE + c.kind);
  ASSERT_TRUE(WaitFor([this] { return frame->IsPageMeasuredShown(); }));
  std::shared_ptr<void> record;
  wxDialog* dialog = c.open(frame, record);
  ASSERT_NE(dialog, nullptr);
  dialog->Show();
  ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }));
  // A dialog larger than the screen is made as large as the screen: its
  // pages cannot hold their controls there, whatever the dialog does.
  const wxSize needed = dialog->GetBestSize();
  const wxSize screen = wxDisplay(dialog).GetClientArea().GetSize();
  if (needed.x > screen.x || needed.y > screen.y) {
    wxWeakRef<wxDialog> going(dialog);
    dialog->Destroy();
    EXPECT_TRUE(WaitFor([&going] { return !going; }));
    GTEST_SKIP() << c.name << ": the dialog needs " << needed.x << "x" << needed.y << ", the screen has "
                 << screen.x << "x" << screen.y << " (logical pixels): run it on a larger screen";
  }
  std::vector<wxString> pages;
  ForEachPage(dialog, [&](const wxString& page) {
    pages.push_back(page);
    const wxString name = wxString("jastel_fit_") + c.name + "_" + page;
    // Scaled, every page is checked and the dialog pictured once: a picture
    // of four times the pixels is slow to settle.
    if (pages.size() == 1 || !IsScaledRun())
      ExpectFitsAndSave(dialog, name);
    else
      ExpectWindowFits(dialog, name);
  });
  EXPECT_EQ(pages, c.pages);
  wxWeakRef<wxDialog> going(dialog);
  dialog->Destroy();
  EXPECT_TRUE(WaitFor([&going] { return !going; }));  // before the record goes
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogFitTest,
    ::testing::Values(
        DialogCase{"Zeltrix", 0, KindDialog<TDevice_Zel, TAdvancedSettingsDialog_Zel, TConfiguration_Zel>(nullptr),
                   ZEL_PAGES},
        DialogCase{"Zeltrix_most", 0,
                   KindDialog<TDevice_Zel, TAdvancedSettingsDialog_Zel, TConfiguration_Zel>(ZelShowingMost),
                   ZEL_PAGES},
        DialogCase{"Quadrix", 1, KindDialog<TDevice_Qdr, TAdvancedSettingsDialog_Qdr, TConfiguration_Qdr>(nullptr),
                   QDR_PAGES},
        DialogCase{"Quadrix_most", 1,
                   KindDialog<TDevice_Qdr, TAdvancedSettingsDialog_Qdr, TConfiguration_Qdr>(QdrShowingMost),
                   QDR_PAGES}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return wxString(info.param.name).utf8_string(); });

// ---------------------------------------------------------------- main window

using WindowFitTest = ConfiguratorTest;

TEST_F(WindowFitTest, TheMainWindowOpensHoldingEitherPage) {
  // A fresh home: the band decoder's page first.
  ASSERT_EQ(frame->GetCurrentDeviceIndex(), 0);
  const wxSize opened = frame->GetSize();
  EXPECT_GE(opened.x, 700);
  EXPECT_GE(opened.y, 520);
  EXPECT_EQ(frame->GetMinSize(), opened) << "the window may not be made smaller than it opens";
  ExpectFitsAndSave(frame, "jastel_first_screen");

  // Switching pages never squeezes one: the window was opened for the larger.
  for (int kind : {1, 0, 1}) {
    SendCommand(frame, ID_SELECT_DEVICE + kind);
    ASSERT_TRUE(WaitFor([this] { return frame->IsPageMeasuredShown(); }));
    EXPECT_EQ(frame->GetSize(), opened) << "page " << kind;
    ExpectFitsAndSave(frame, "jastel_fit_main_" + frame->CurrentDevice().GetCaption());
  }

  // Made smaller by the user, it stays as large as its pages need.
  frame->SetSize(wxSize(300, 200));
  YieldEvents();
  EXPECT_EQ(frame->GetSize(), opened);
  ExpectWindowFits(frame, "made smaller");

  // Started again on the stack switch's page, it opens at the same size.
  Restart();
  ASSERT_EQ(frame->GetCurrentDeviceIndex(), 1);
  EXPECT_EQ(frame->GetSize(), opened);
  ExpectWindowFits(frame, "started on the stack switch page");
}

// ---------------------------------------------------------------- assign dialog

namespace {

class AssignDialogFitTest : public ConfiguratorTest, public ::testing::WithParamInterface<bool> {};

}  // namespace

TEST_P(AssignDialogFitTest, TheDialogFits) {
  const bool devices = GetParam();
  FakeDevTree tree;
  if (devices) {
    tree.AddDevice("ttyUSB0", "/dev/zero");
    tree.AddDevice("ttyACM0", "/dev/null");
    tree.AddStableName("usb-Prolific_Technology_Inc._USB-Serial_Controller_D_with_a_long_name-if00-port0",
                       "../../ttyUSB0");
  }
  auto* dialog = new TAssignSerialDeviceDialog(frame, 3, TSerialDeviceLister(tree.Roots()));
  dialog->Show();
  ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }));
  if (devices) {
    ASSERT_FALSE(dialog->GetDeviceList()->IsEmpty());
    dialog->GetDeviceList()->SetSelection(0);
  }
  ExpectFitsAndSave(dialog, devices ? "jastel_fit_assign_serial_device" : "jastel_fit_assign_no_serial_device");
  wxWeakRef<wxDialog> going(dialog);
  dialog->Destroy();
  EXPECT_TRUE(WaitFor([&going] { return !going; }));
}

INSTANTIATE_TEST_SUITE_P(Devices, AssignDialogFitTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "SomeDevices" : "NoDevice";
                         });
