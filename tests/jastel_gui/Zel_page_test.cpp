// The band decoder's page: its lists, its summary and what choosing in the
// lists does to the configuration. Expected summaries are written out by hand.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>

#include "Zel_advanced_dialog.h"
#include "Zel_device_page.h"
#include "advanced_settings_dialog.h"
#include "band_decoder_test.h"
#include "zel_summary_texts.h"

namespace {

wxArrayString Items(wxComboBox* list) {
  wxArrayString items;
  for (unsigned i = 0; i < list->GetCount(); ++i) items.Add(list->GetString(i));
  return items;
}

class BandDecoderPageTest : public BandDecoderTest {
 protected:
  wxString Summary() { return Page().GetSummaryControl()->GetValue(); }

  // Loads a configuration file holding `lines` through the Load command.
  void LoadFile(const wxString& lines) {
    const wxString path = HomeFolder() + "/loaded.Zel";
    {
      wxFileOutputStream out(path);
      ASSERT_TRUE(out.IsOk());
      const wxScopedCharBuffer bytes = lines.utf8_str();
      out.Write(bytes.data(), bytes.length());
    }
    wxTEST_DIALOG(SendCommand(frame, ID_LOAD_CFG), ExpectFile(path));
  }
};

}  // namespace

TEST_F(BandDecoderPageTest, ADefaultConfigurationIsSummarisedExactly) {
  EXPECT_EQ(Summary(), zel_summary::Default());
  EXPECT_EQ(Page().GetRigTypeComboBox()->GetValue(), "PC (LPT port) or Yaesu BAND DATA");
  EXPECT_EQ(Page().GetCwPttSourceComboBox()->GetValue(), "COM");
  EXPECT_EQ(Page().GetAntennaSwitchComboBox()->GetValue(), "Orvel 10-Way Selector");
  EXPECT_EQ(Items(Page().GetCwPttSourceComboBox()), wxSplit("None,COM,LPT", ','));
  EXPECT_TRUE(Page().GetSummaryControl()->IsMultiLine());
  EXPECT_FALSE(Page().GetSummaryControl()->IsEditable());
}

TEST_F(BandDecoderPageTest, ChoosingARigTakesItsDefaultsAndClearsTheStatusLine) {
  Configuration().SetJustRead();
  BandDecoder().UpdateControls();
  ASSERT_EQ(StatusLine(), "Configuration read from the device");

  ChooseInList(Page().GetRigTypeComboBox(), "Icom IC-756 ProIII");

  EXPECT_EQ(Summary(), zel_summary::IcomIc756ProIII());
  EXPECT_EQ(Configuration().GetRigType(), 74);
  EXPECT_EQ(Configuration().GetIcomAddress(), 0x6E);
  EXPECT_EQ(Page().GetRigTypeComboBox()->GetValue(), "Icom IC-756 ProIII");
  EXPECT_FALSE(Configuration().IsJustRead());
  EXPECT_EQ(StatusLine(), "");
}

TEST_F(BandDecoderPageTest, RtsCtsTakesComOutOfTheCwPttList) {
  ChooseInList(Page().GetRigTypeComboBox(), "Ten-Tec ORION II");  // RS232 with RTS/CTS
  EXPECT_EQ(Items(Page().GetCwPttSourceComboBox()), wxSplit("None,LPT", ','));
  EXPECT_EQ(Page().GetCwPttSourceComboBox()->GetValue(), "LPT");
  EXPECT_EQ(Configuration().GetCwPttSource(), LPT_CW_PTT_SOURCE);

  ChooseInList(Page().GetCwPttSourceComboBox(), "None");
  EXPECT_EQ(Configuration().GetCwPttSource(), NONE_CW_PTT_SOURCE);
  EXPECT_TRUE(Summary().Contains("\nCW and PTT source: None\n")) << Summary();

  ChooseInList(Page().GetRigTypeComboBox(), "Icom IC-756 ProIII");  // CI-V, no RTS/CTS
  EXPECT_EQ(Items(Page().GetCwPttSourceComboBox()), wxSplit("None,COM,LPT", ','));
  EXPECT_EQ(Page().GetCwPttSourceComboBox()->GetValue(), "None");
}

// A file or a device may hold what the lists do not offer: the page shows it
// as no selection (or, for a rig, as custom settings), never as another entry.
TEST_F(BandDecoderPageTest, CodesTheListsDoNotOfferAreNotShownAsOtherEntries) {
  LoadFile("rig_type=C8\ncfg_flags=06\nfull_rig_interface=05\nantenna_switch_type=E0\n");
  EXPECT_EQ(Configuration().GetRigType(), 0xC8);
  EXPECT_EQ(Page().GetRigTypeComboBox()->GetValue(), "(custom settings)");
  EXPECT_TRUE(Summary().StartsWith("Rig: (custom settings)\n")) << Summary();
  // RTS/CTS with COM stored: COM is not in the list.
  EXPECT_EQ(Items(Page().GetCwPttSourceComboBox()), wxSplit("None,LPT", ','));
  EXPECT_EQ(Page().GetCwPttSourceComboBox()->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(Page().GetAntennaSwitchComboBox()->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(Configuration().GetCwPttSource(), COM_CW_PTT_SOURCE) << "showing changes nothing";
}

namespace {

// The selection of the real dialog's antenna switch list, as it opens.
class ExpectSwitchSelection
    : public wxExpectModalBase<TAdvancedSettingsDialog_Zel, ExpectSwitchSelection> {
 public:
  explicit ExpectSwitchSelection(int* selection) : selection(selection) {}

 protected:
  int OnInvoked(TAdvancedSettingsDialog_Zel* dialog) const override {
    dialog->BuildAllPages();
    auto* list =
        dynamic_cast<wxChoice*>(dialog->FindWindow(TDialogIds_Zel::ID_COMBO_ANTENNA_SWITCH));
    *selection = list ? list->GetSelection() : -2;
    return wxID_CANCEL;
  }

 private:
  int* selection;
};

}  // namespace

// A switch code without a row: the page and the dialog show no selection,
// the summary names the custom wiring the code stands for, and choosing
// "(custom settings)" on the page stores its code.
TEST_F(BandDecoderPageTest, AnUnknownSwitchCodeShowsNoSelectionAndCustomSettingsCanBeChosen) {
  LoadFile("antenna_switch_type=E0\n");
  ASSERT_EQ(Configuration().GetAntennaSwitchType(), 0xE0);
  wxComboBox* switches = Page().GetAntennaSwitchComboBox();
  EXPECT_EQ(switches->GetSelection(), wxNOT_FOUND);
  EXPECT_TRUE(Summary().Contains("\nAnt.switch: (custom settings)\n")) << Summary();
  int dialogSelection = 0;
  wxTEST_DIALOG(SendCommand(frame, ID_MENU_ADVANCED_CFG), ExpectSwitchSelection(&dialogSelection));
  EXPECT_EQ(dialogSelection, wxNOT_FOUND);

  ASSERT_NE(switches->GetSelection(), switches->FindString("(custom settings)"));
  ChooseInList(switches, "(custom settings)");
  EXPECT_EQ(Configuration().GetAntennaSwitchType(), 0);
  EXPECT_EQ(switches->GetValue(), "(custom settings)");
  EXPECT_TRUE(Summary().Contains("\nAnt.switch: (custom settings)\n")) << Summary();
}

TEST_F(BandDecoderPageTest, ChoosingAnAntennaSwitchSetsItsOutputs) {
  ChooseInList(Page().GetAntennaSwitchComboBox(), "Orvel 6-Way Selector");
  EXPECT_EQ(Configuration().GetAntennaSwitchType(), 2);
  EXPECT_EQ(Configuration().GetOutVector(3, 0), 0x0010);  // 30 m on output 5
  EXPECT_EQ(Configuration().GetOutVector(9, 3), 0x0100);  // 6 m on output 9
  EXPECT_TRUE(Summary().Contains("\nAnt.switch: Orvel 6-Way Selector\n")) << Summary();
}

TEST_F(BandDecoderPageTest, ThePageIsBuiltAsTheDeviceShows) {
  struct TList {
    wxComboBox* list;
    int id;
    int rows;
  };
  const TList lists[] = {
      {Page().GetRigTypeComboBox(), 3002, TConstants_Zel::RigTypeCount()},
      {Page().GetCwPttSourceComboBox(), 3011, 3},
      {Page().GetAntennaSwitchComboBox(), 3049, TConstants_Zel::AntennaSwitchTypeCount()},
  };
  for (const TList& l : lists) {
    SCOPED_TRACE(l.id);
    EXPECT_EQ(l.list->GetId(), l.id);
    EXPECT_EQ(static_cast<int>(l.list->GetCount()), l.rows);
    EXPECT_TRUE(l.list->HasFlag(wxCB_READONLY));
    // At least 280 pixels, one width for the three, and no caption cut.
    EXPECT_GE(l.list->GetSize().x, 280);
    EXPECT_EQ(l.list->GetSize().x, Page().GetRigTypeComboBox()->GetSize().x);
    for (unsigned i = 0; i < l.list->GetCount(); ++i)
      EXPECT_LT(l.list->GetTextExtent(l.list->GetString(i)).x, l.list->GetSize().x - 40)
          << l.list->GetString(i);
    EXPECT_EQ(l.list->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    for (unsigned i = 0; i < l.list->GetCount(); ++i) EXPECT_NE(l.list->GetClientData(i), nullptr);
  }
  EXPECT_EQ(Page().GetRigTypeComboBox()->GetString(0), "PC (LPT port) or Yaesu BAND DATA");
  EXPECT_EQ(Page().GetAntennaSwitchComboBox()->GetString(0), "(custom settings)");
  auto* button = dynamic_cast<wxButton*>(Page().FindWindow(3001));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetLabel(), "Advanced settings...");
  wxArrayString labels;
  bool named = false;
  for (wxWindow* child : Page().GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child)) {
      labels.Add(text->GetLabel());
      named |= text->GetLabel() == "Zeltrix" && text->GetFont().GetPointSize() == 15;
    }
  EXPECT_TRUE(named);
  for (const char* label : {"RIG (band data source):", "CW and PTT source:", "Antenna switch:"})
    EXPECT_NE(labels.Index(label), wxNOT_FOUND) << label;
}

namespace {

// A dialog in miniature over the band decoder's copy: it sets the hot switch
// protection time, as the real dialog's controls would.
class TProtectionTimeDialog : public TAdvancedSettingsDialog {
 public:
  TProtectionTimeDialog(wxWindow* parent, TDevice* device, TConfiguration_Zel* copy)
      : TAdvancedSettingsDialog(parent, device), copy(copy) {
    FinishDialogCreation(new wxBoxSizer(wxVERTICAL));
  }
  TConfiguration_Zel* copy;
};

class TTestDevice_Zel : public TDevice_Zel {
 public:
  int answer = wxID_CANCEL;

 protected:
  TAdvancedSettingsDialog* NewAdvancedSettingsDialog(wxWindow* parent,
                                                     TConfiguration_Zel* copy) override {
    return new TProtectionTimeDialog(parent, this, copy);
  }
};

}  // namespace

template <>
class wxExpectModal<TProtectionTimeDialog> : public wxExpectModalBase<TProtectionTimeDialog> {
 public:
  explicit wxExpectModal(int answer) : answer(answer) {}

 protected:
  int OnInvoked(TProtectionTimeDialog* dialog) const override {
    dialog->copy->SetHotSwitchProtTime(99);
    return answer;
  }

 private:
  int answer;
};

// The copy, dialog and take-over round that every kind shares, for the band decoder.
TEST_F(BandDecoderPageTest, TheAdvancedDialogEditsACopyThatOnlyOkTakesOver) {
  TTestDevice_Zel device;
  TDevicePanel* page = device.CreateDevicePanel(frame->GetMainPanel());
  page->Hide();
  device.GetConfiguration_Zel()->SetJustRead();

  wxTEST_DIALOG(device.PopUpAdvancedSettingsDialog(frame),
                wxExpectModal<TProtectionTimeDialog>(wxID_CANCEL));
  EXPECT_EQ(device.GetConfiguration_Zel()->GetHotSwitchProtTime(), 26);
  EXPECT_TRUE(device.GetConfiguration_Zel()->IsJustRead());

  wxTEST_DIALOG(device.PopUpAdvancedSettingsDialog(frame),
                wxExpectModal<TProtectionTimeDialog>(wxID_OK));
  EXPECT_EQ(device.GetConfiguration_Zel()->GetHotSwitchProtTime(), 99);
  EXPECT_FALSE(device.GetConfiguration_Zel()->IsJustRead());
  const wxString summary = dynamic_cast<TDevicePanel_Zel*>(page)->GetSummaryControl()->GetValue();
  EXPECT_TRUE(summary.Contains("\n  - hot switch protection time (ms): 99\n")) << summary;
  device.DestroyDevicePanel();
}

// A page with a long summary, to look at after a run.
TEST_F(BandDecoderPageTest, ScreenshotOfALongSummary) {
  ChooseInList(Page().GetRigTypeComboBox(), "Icom IC-756 ProIII");
  Configuration().SetAutodetectIcomAddress(true);
  Configuration().SetDisabledCwPttOutOfBands(true);
  Configuration().SetAllowExternalSwitch(true);
  Configuration().SetBandSplit(2, true);
  Configuration().SetMultiOutMode(MULTI_CHANGE_PULSE_GENERATOR);
  BandDecoder().UpdateControls();
  frame->Show();
  ASSERT_TRUE(WaitFor([this] { return Page().IsShownOnScreen(); }));
  EXPECT_TRUE(SaveScreenshot(frame, "jastel_main_Zeltrix_long_summary"));
}

namespace {

// Whether the real dialog was shown, and what it was answered.
struct TDialogAnswer {
  int answer;
  bool shown = false;
};

class ExpectBandDecoderDialog
    : public wxExpectModalBase<TAdvancedSettingsDialog_Zel, ExpectBandDecoderDialog> {
 public:
  explicit ExpectBandDecoderDialog(TDialogAnswer* seen) : seen(seen) {}

 protected:
  int OnInvoked(TAdvancedSettingsDialog_Zel* dialog) const override {
    seen->shown = dialog->GetTitle() == "Zeltrix advanced settings";
    dialog->BuildAllPages();  // every page shows the copy, none may change it
    return seen->answer;
  }

 private:
  TDialogAnswer* seen;
};

}  // namespace

// The page's button opens the band decoder's own dialog over a copy: without
// edits neither Cancel nor OK changes a byte of a non-default record.
TEST_F(BandDecoderPageTest, TheRealDialogLeavesAnUneditedRecordAsItWas) {
  ChooseInList(Page().GetRigTypeComboBox(), "Icom IC-756 ProIII");
  Configuration().SetAllowExternalSwitch(true);
  Configuration().SetBandSplit(0, true);
  Configuration().SetBandSplitByExternalSwitch(0, true);
  Configuration().SetBandSplit(4, true);
  Configuration().SetLowBandBoundary(0, 1810500);
  Configuration().SetSplitFrequency(3, 0xFFFFFFFF);
  Configuration().SetMultiOutMode(MULTI_CHANGE_PULSE_GENERATOR);
  Configuration().SetChangePulseLength(120);
  Configuration().SetHotSwitchProtTime(255);
  Configuration().SetJustRead();
  BandDecoder().UpdateControls();
  const TConfiguration_Zel before = Configuration();

  for (int answer : {wxID_CANCEL, wxID_OK}) {
    SCOPED_TRACE(answer);
    TDialogAnswer seen{answer};
    wxCommandEvent click(wxEVT_BUTTON, TDevicePanel_Zel::ID_BUTTON_ADVANCED);
    click.SetEventObject(Page().FindWindow(TDevicePanel_Zel::ID_BUTTON_ADVANCED));
    wxTEST_DIALOG(Page().GetEventHandler()->ProcessEvent(click), ExpectBandDecoderDialog(&seen));
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(Configuration().SameFieldsAs(before));
    // OK takes the copy over and so makes it the user's configuration.
    EXPECT_EQ(Configuration().IsJustRead(), answer == wxID_CANCEL);
  }
}
