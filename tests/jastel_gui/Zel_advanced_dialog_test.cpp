// The band decoder's advanced settings dialog, driven through its controls as
// the user would.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Zel_advanced_dialog.h"
#include "Zel_configuration.h"
#include "Zel_device.h"
#include "Zel_device_page.h"
#include "Zel_summary.h"
#include "advanced_dialog_fixture.h"
#include "gui_test_support.h"
#include "pictures.h"
#include "settings_text.h"
#include "wx_modification_ui.h"

// Specializing wxExpectModal for this dialog type lets wxTEST_DIALOG in PopUp recognize the modal
// dialog and hand it to ExpectAdvancedDialog, which runs the edit callback and then presses the
// given button.
template <>
class wxExpectModal<TAdvancedSettingsDialog_Zel> : public ExpectAdvancedDialog<TAdvancedSettingsDialog_Zel, true> {
 public:
  using ExpectAdvancedDialog::ExpectAdvancedDialog;
};

namespace {

using TDialog = TAdvancedSettingsDialog_Zel;

// These indices go to the notebook's SetSelection and GetPageText, so they must keep the order in
// which the dialog adds its pages; PAGES is the count, 5, and bounds the loop in the layout test.
enum TPageIndex {
  BAND_DATA_PAGE = 0,
  CW_PTT_PAGE,
  BAND_PLAN_PAGE,
  OUTPUTS_PAGE,
  SPECIAL_PAGE,
  PAGES
};

// The two bitmaps count as equal only if both are valid and the same size, their RGB bytes match,
// and either both lack alpha or their alpha planes match.
bool SamePixels(const wxBitmap& a, const wxBitmap& b) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return false;
  const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
  // RGB data takes three bytes per pixel, so a 12x36 picture compares 1296 bytes; the alpha plane
  // has one byte per pixel, which is why it is compared over bytes / 3.
  const size_t bytes = static_cast<size_t>(x.GetWidth()) * static_cast<size_t>(x.GetHeight()) * 3;
  if (std::memcmp(x.GetData(), y.GetData(), bytes) != 0) return false;
  if (x.HasAlpha() != y.HasAlpha()) return false;
  return !x.HasAlpha() || std::memcmp(x.GetAlpha(), y.GetAlpha(), bytes / 3) == 0;
}

// A record loaded from configuration file text, as a file or a foreign program may hold it.
using settings_text::LoadFromText;

// A real band decoder entry on a main-window-like frame; the dialog under
// test edits `copy` and is shown without a modal loop.
class ZelAdvancedDialogTest
    : public AdvancedDialogFixture<TDevice_Zel, TConfiguration_Zel, TDialog> {
 protected:
  // The fixture gets the device kind name "Zeltrix"; the same name starts every screenshot file
  // name saved below.
  ZelAdvancedDialogTest() : AdvancedDialogFixture("Zeltrix") {}
  // The base SetUp runs first so that `device` and `window` exist before the configuration pointer
  // is read from the device.
  void SetUp() override {
    AdvancedDialogFixture::SetUp();
    configuration = device.GetKindConfiguration();
    // The frame is shown so that the dialog's controls get real positions and sizes, which the
    // layout and label tests measure.
    window->Show();
  }
  // The device entry's round: its copy edited in the modal dialog, taken over on OK.
  void PopUp(std::function<void(TDialog*)> edit, int button) {
    // This goes through the device's own pop-up path, so the test covers how OK takes over the
    // edited copy and how Cancel drops it, not only the dialog.
    wxTEST_DIALOG(device.PopUpAdvancedSettingsDialog(window), wxExpectModal<TDialog>(edit, button));
  }
  void ShowPage(int page) {
    dialog->GetNotebook()->SetSelection(static_cast<size_t>(page));
    // The predicate never holds, so WaitFor handles events until its limit of 40 runs out; that
    // gives the toolkit time to lay out the page just shown.
    WaitFor([] { return false; }, 40);  // GTK places a page when it comes on view
  }

  // A missing id is reported as a non-fatal failure that names the id, and the lookup returns
  // null, so one test can report several missing controls.
  wxWindow* Window(int id) {
    wxWindow* window = dialog->FindWindow(id);
    EXPECT_NE(window, nullptr) << "control " << id;
    return window;
  }
  // Each typed lookup is a dynamic_cast, so a control of another class comes back as null rather
  // than as a wrongly typed pointer.
  wxCheckBox* Box(int id) { return dynamic_cast<wxCheckBox*>(Window(id)); }
  wxChoice* List(int id) { return dynamic_cast<wxChoice*>(Window(id)); }
  wxRadioButton* Radio(int id) { return dynamic_cast<wxRadioButton*>(Window(id)); }
  TTextCtrl* Field(int id) { return dynamic_cast<TTextCtrl*>(Window(id)); }
  // The lookup matches the whole label text among the dialog's descendants, so a caption that
  // spans two lines has to be given with its "\n".
  wxStaticText* Label(const wxString& text) {
    return dynamic_cast<wxStaticText*>(wxWindow::FindWindowByLabel(text, dialog));
  }
  std::vector<wxWindow*> Controls(std::initializer_list<int> ids) {
    std::vector<wxWindow*> controls;
    for (int id : ids) controls.push_back(Window(id));
    return controls;
  }

  // A click on a check box, which only an enabled, shown box takes.
  void Click(int id, bool checked) { ClickCheckBox(dialog, id, checked); }
  // SetValue on a radio button sends no event, so Pick builds and processes a wxEVT_RADIOBUTTON
  // itself, with the radio as the source and int 1, so the dialog's handler runs as it would for a
  // click.
  void Pick(int id) {
    wxRadioButton* radio = Radio(id);
    ASSERT_NE(radio, nullptr);
    ASSERT_TRUE(radio->IsShown() && radio->IsEnabled()) << "radio " << id << " cannot be clicked";
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->ProcessWindowEvent(event);
  }
  // The user's choice of the item with this caption.
  void Choose(int id, const wxString& caption) { ChooseInChoice(dialog, id, caption); }
  // The text replaced by the user: the old text selected and typed over.
  void TypeOver(int id, const wxString& text) {
    // The field must be enabled, because a greyed-out field takes no typing. Selecting everything
    // and then using WriteText replaces the old text and sends the text event that the dialog
    // handles, unlike ChangeValue.
    TTextCtrl* field = Field(id);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->IsEnabled()) << "field " << id << " cannot be typed into";
    field->SelectAll();
    field->WriteText(text);
  }
  // Band, sub-vector and output are all zero-based here; the dialog maps them to a control id, so
  // output 5 on the form is index 4.
  int OutBox(int band, int sub, int output) { return TDialog::OutCheckBoxId(band, sub, output); }
  // The four check boxes of output 1 of a band, sub-vectors 0-3.
  std::vector<wxWindow*> SubVectorBoxes(int band) {
    return Controls(
        {OutBox(band, 0, 0), OutBox(band, 1, 0), OutBox(band, 2, 0), OutBox(band, 3, 0)});
  }
  // This returns the id of one radio in a band's row of none, split by frequency and split by
  // external switch.
  int SplitRadio(int band, TDialog::TSplitChoice choice) {
    return TDialog::SplitRadioId(band, choice);
  }

};

// These are the dialog's band row indices for the bands the tests use; the layout test also uses
// row 9 directly.
constexpr int BAND_160 = 0, BAND_80 = 1, BAND_20 = 4, BAND_60 = 10;

// OK pressed with the CW and PTT page last on view, its field untouched.
void NoEditWithTheCwPttPageOnView(TAdvancedSettingsDialog_Zel* dialog) {
  // Putting the CW and PTT page on view, and yielding so that page-change handlers run, makes OK
  // follow a visit to the page that holds the hot switch time, with the field left alone.
  dialog->GetNotebook()->SetSelection(CW_PTT_PAGE);
  YieldEvents();
}

}  // namespace

// ---------------------------------------------------------------- band data source

TEST_F(ZelAdvancedDialogTest, ChoosingARigSetsItsDefaultsInTheDependentControls) {
  // Each state string has one character per control, in the order the test passes the controls to
  // States; '1' means open and '0' means greyed out.
  struct TCase {
    const char* rig;
    const char* interface;
    const char* baudRate;
    const char* protocol;
    const char* listStates;  // interface, baud rate, protocol
    const char* address;
    const char*
        icomStates;  // address, autodetect, stop polling, accept frequency, ACC instead of CAT
  };
  // The last case, the band data source, must stay last, because the checks after the loop rely on
  // the lists that this rig leaves behind.
  const TCase cases[] = {
      {"Icom IC-756 ProIII", "CI-V", "9600 bps", "Icom IC-7800", "010", "6E", "11111"},
      {"Yaesu FT-100", "FIF 232 (CI-V connector)", "4800 bps", "Yaesu FT-100", "000", "", "00001"},
      {"Kenwood TS 2000", "RS232", "9600 bps", "Kenwood general", "110", "", "00101"},
      {"Ten-Tec OMNI VII", "RS232 with RTS/CTS", "57600 bps", "TenTec OMNI-VII", "100", "",
       "00001"},
      {"(custom settings)", "CI-V", "1200 bps", "Icom general", "111", "00", "11111"},
      {"PC (LPT port) or Yaesu BAND DATA", "RS232", "", "", "100", "", "00000"},
  };
  OpenDialog();
  // All cases run in one open dialog, so each rig choice also has to override whatever the
  // previous rig set in the dependent controls.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.rig);
    Choose(TDialog::ID_COMBO_RIG_TYPE, c.rig);
    EXPECT_EQ(Selected(List(TDialog::ID_COMBO_RIG_INTERFACE)), c.interface);
    EXPECT_EQ(Selected(List(TDialog::ID_COMBO_CAT_BAUD_RATE)), c.baudRate);
    EXPECT_EQ(Selected(List(TDialog::ID_COMBO_CAT_PROTOCOL)), c.protocol);
    EXPECT_EQ(States(Controls({TDialog::ID_COMBO_RIG_INTERFACE, TDialog::ID_COMBO_CAT_BAUD_RATE,
                               TDialog::ID_COMBO_CAT_PROTOCOL})),
              c.listStates);
    // Each list's label greys with it.
    EXPECT_EQ(Label("Baud rate:")->IsEnabled(), List(TDialog::ID_COMBO_CAT_BAUD_RATE)->IsEnabled());
    EXPECT_EQ(Field(TDialog::ID_TEXT_ICOM_ADDRESS)->GetValue(), c.address);
    EXPECT_EQ(
        States(Controls({TDialog::ID_TEXT_ICOM_ADDRESS, TDialog::ID_CHECK_AUTODETECT_ICOM_ADDRESS,
                         TDialog::ID_CHECK_FORCE_AUTO_ANSWERS_MODE,
                         TDialog::ID_CHECK_ACCEPT_FREQUENCY_FROM_CONTROLLER,
                         TDialog::ID_CHECK_ENABLE_CAT_SUBSTITUTION_BY_YAESU_4BIT})),
        c.icomStates);
  }
  // The band data source offers no baud rate and no protocol: empty lists without a selection.
  EXPECT_EQ(List(TDialog::ID_COMBO_CAT_BAUD_RATE)->GetCount(), 0u);
  // With no baud rate on offer, the copy stores baud rate 0 rather than keeping the code of the
  // previous rig.
  EXPECT_EQ(List(TDialog::ID_COMBO_CAT_PROTOCOL)->GetCount(), 0u);
  EXPECT_EQ(copy.GetCatBaudRate(), 0);
}

// The rig choice decides which baud rates the list offers, while the stored code is changed only
// where the rig's default is among them.
TEST_F(ZelAdvancedDialogTest, AStoredCodeTheListDoesNotOfferShowsNoSelectionAndCanBeCorrected) {
  OpenDialog();
  Choose(TDialog::ID_COMBO_RIG_TYPE, "Kenwood TS 2000");
  ASSERT_EQ(copy.GetCatBaudRate(), BAUD_RATE_9600);
  // This rig's default baud rate code is not a list entry: the 9600 bps stay.
  Choose(TDialog::ID_COMBO_RIG_TYPE, "Ten-Tec ORION II");
  wxChoice* baudRates = List(TDialog::ID_COMBO_CAT_BAUD_RATE);
  EXPECT_EQ(Captions(baudRates), std::vector<wxString>{"57600 bps"});
  // No entry matches the stored 9600 code, so nothing is selected. The list stays open, so the
  // user can pick its only entry.
  EXPECT_EQ(baudRates->GetSelection(), wxNOT_FOUND);
  EXPECT_TRUE(baudRates->IsEnabled());
  EXPECT_EQ(copy.GetCatBaudRate(), BAUD_RATE_9600);
  Choose(TDialog::ID_COMBO_CAT_BAUD_RATE, "57600 bps");
  // Once the stored code matches the only entry, nothing is left to choose, and the list greys
  // out, as the next check shows.
  EXPECT_EQ(copy.GetCatBaudRate(), BAUD_RATE_57600);
  EXPECT_FALSE(baudRates->IsEnabled());
}

// A rig code with no list entry falls back to the "(custom settings)" row, which offers the full
// set of 7 baud rates.
TEST_F(ZelAdvancedDialogTest, AnUnknownRigShowsTheListsOfCustomSettings) {
  // The text is parsed as hexadecimal, which is why the assertion below compares the rig type with
  // 0x77.
  LoadFromText(*configuration,
               "rig_type=77\ncat_baud_rate=F4\ncat_protocol=01\nfull_rig_interface=04\n");
  ASSERT_EQ(configuration->GetRigType(), 0x77);
  OpenDialog();
  EXPECT_EQ(Selected(List(TDialog::ID_COMBO_RIG_TYPE)), "(custom settings)");
  EXPECT_EQ(List(TDialog::ID_COMBO_CAT_BAUD_RATE)->GetCount(), 7u);
  EXPECT_EQ(Selected(List(TDialog::ID_COMBO_CAT_BAUD_RATE)), "9600 bps");
  EXPECT_EQ(Selected(List(TDialog::ID_COMBO_CAT_PROTOCOL)), "Kenwood general");
  EXPECT_EQ(Selected(List(TDialog::ID_COMBO_RIG_INTERFACE)), "RS232");
  // Showing the unknown codes must leave every field of the copy equal to the loaded record.
  EXPECT_TRUE(configuration->SameFieldsAs(copy));
}

TEST_F(ZelAdvancedDialogTest, StopPollingOnlyForIcomAndKenwoodProtocols) {
  struct TCase {
    const char* protocol;
    bool stopPolling;
  };
  // "Icom IC-7800" comes last, after a Yaesu protocol has greyed out the box, so it shows that the
  // box opens again.
  const TCase cases[] = {{"Icom general", true},     {"Kenwood general", true},
                         {"Yaesu FT-1000MP", false}, {"Yaesu FTdx9000/FT-2000", false},
                         {"TenTec Orion", false},    {"Icom IC-7800", true}};
  OpenDialog();
  // Only the custom settings rig lets the user pick a protocol directly, so it is chosen before
  // the loop.
  Choose(TDialog::ID_COMBO_RIG_TYPE, "(custom settings)");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.protocol);
    Choose(TDialog::ID_COMBO_CAT_PROTOCOL, c.protocol);
    EXPECT_EQ(Box(TDialog::ID_CHECK_FORCE_AUTO_ANSWERS_MODE)->IsEnabled(), c.stopPolling);
  }
}

// A file may hold "Stop polling" under a protocol that has no use for it: the
// box stays open while it is set, so that the user can clear it.
TEST_F(ZelAdvancedDialogTest, AStopPollingFlagUnderAnotherProtocolCanBeCleared) {
  // The file strings are hexadecimal record fields. The two cfg_flags_2=02 variants set the stop
  // polling flag, and the others leave it clear.
  struct TCase {
    const char* file;
    const char* state;  // the box: '1' open, '0' greyed out
    bool checked;
    const char* stateWhenCleared;  // after the user clears it; null: left alone
  };
  const TCase cases[] = {
      // Yaesu FT-1000MP with the flag set, and without it.
      {"rig_type=21\ncfg_flags=04\ncat_protocol=05\ncfg_flags_2=02\n", "1", true, "0"},
      {"rig_type=21\ncfg_flags=04\ncat_protocol=05\n", "0", false, nullptr},
      // Kenwood TS 2000: its own option, set or not.
      {"rig_type=1C\ncfg_flags=04\ncat_protocol=01\ncfg_flags_2=02\n", "1", true, "1"},
      {"rig_type=1C\ncfg_flags=04\ncat_protocol=01\n", "1", false, nullptr},
  };
  const int stopPolling = TDialog::ID_CHECK_FORCE_AUTO_ANSWERS_MODE;
  // Each case loads its own file and opens a fresh dialog, so the box state comes from that file
  // alone; CloseDialog at the end of the loop keeps the next OpenDialog from finding an old
  // dialog.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.file);
    LoadFromText(*configuration, c.file);
    OpenDialog();
    EXPECT_EQ(States(Controls({stopPolling})), c.state);
    EXPECT_EQ(Box(stopPolling)->GetValue(), c.checked);
    // After clearing, the Yaesu box greys out because the flag no longer holds it open, while the
    // Kenwood box stays open because its protocol uses the option.
    if (c.stateWhenCleared) {
      Click(stopPolling, false);
      EXPECT_FALSE(copy.GetForceAutoAnswersMode());
      EXPECT_EQ(States(Controls({stopPolling})), c.stateWhenCleared);
    }
    CloseDialog();
  }
}

// ---------------------------------------------------------------- CW and PTT

TEST_F(ZelAdvancedDialogTest, AnInterfaceWithRtsCtsTakesComFromTheCwPttSources) {
  // COM is offered only while the interface has no RTS/CTS. Changing the interface moves a COM
  // source to LPT in both the copy and the list.
  OpenDialog();
  Choose(TDialog::ID_COMBO_RIG_TYPE, "Kenwood TS 2000");
  ShowPage(CW_PTT_PAGE);
  // COM is chosen first, so that the interface change below has a COM source to take away.
  Choose(TDialog::ID_COMBO_CW_PTT_SOURCE, "COM");
  EXPECT_EQ(Captions(List(TDialog::ID_COMBO_CW_PTT_SOURCE)),
            (std::vector<wxString>{"None", "COM", "LPT"}));
  EXPECT_EQ(States(Controls({TDialog::ID_CHECK_DISABLED_CW_PTT_OUT_OF_BANDS,
                             TDialog::ID_CHECK_DISABLED_CW_PTT_WHEN_PC2RIG_FAULTS})),
            "11");
  // The interface list is on the band data page, so that page is shown again before the choice.
  ShowPage(BAND_DATA_PAGE);
  Choose(TDialog::ID_COMBO_RIG_INTERFACE, "RS232 with RTS/CTS");
  EXPECT_EQ(copy.GetCwPttSource(), LPT_CW_PTT_SOURCE);
  EXPECT_EQ(Captions(List(TDialog::ID_COMBO_CW_PTT_SOURCE)),
            (std::vector<wxString>{"None", "LPT"}));
  EXPECT_EQ(Selected(List(TDialog::ID_COMBO_CW_PTT_SOURCE)), "LPT");
  ShowPage(CW_PTT_PAGE);
  // With no source at all, both protection boxes have nothing to act on, and they grey out.
  Choose(TDialog::ID_COMBO_CW_PTT_SOURCE, "None");
  EXPECT_EQ(States(Controls({TDialog::ID_CHECK_DISABLED_CW_PTT_OUT_OF_BANDS,
                             TDialog::ID_CHECK_DISABLED_CW_PTT_WHEN_PC2RIG_FAULTS})),
            "00");
}

// ---------------------------------------------------------------- band plan

TEST_F(ZelAdvancedDialogTest, TheDefaultBandPlanToggle) {
  // The fields show kHz while the record holds Hz: "1800" in a field is 1800000 in the copy.
  OpenDialog();
  ShowPage(BAND_PLAN_PAGE);
  const int low160 = TDialog::BandPlanTextId(TDialog::BAND_LOW, BAND_160);
  const int split60 = TDialog::BandPlanTextId(TDialog::BAND_SPLIT, BAND_60);
  EXPECT_TRUE(Box(TDialog::ID_CHECK_USE_DEFAULT_BAND_PLAN)->GetValue());
  EXPECT_EQ(States(Controls({low160, split60})), "00");
  EXPECT_EQ(Field(low160)->GetValue(), "1800");
  EXPECT_EQ(Field(split60)->GetValue(), "5367");

  // Clearing the default plan only opens the fields for editing; their values stay as they were
  // until the user types.
  Click(TDialog::ID_CHECK_USE_DEFAULT_BAND_PLAN, false);
  EXPECT_FALSE(copy.GetUseDefaultBandPlan());
  EXPECT_EQ(States(Controls({low160, split60})), "11");
  TypeOver(low160, "1810");
  EXPECT_EQ(copy.GetLowBandBoundary(BAND_160), 1810000u);

  // Ticking the box again drops the typed 1810 kHz: the copy goes back to 1800000 and the field
  // shows "1800" again.
  Click(TDialog::ID_CHECK_USE_DEFAULT_BAND_PLAN, true);
  EXPECT_TRUE(copy.GetUseDefaultBandPlan());
  EXPECT_EQ(copy.GetLowBandBoundary(BAND_160), 1800000u);
  EXPECT_EQ(Field(low160)->GetValue(), "1800");
  EXPECT_EQ(States(Controls({low160, split60})), "00");
}

TEST_F(ZelAdvancedDialogTest, TypedNumbersBecomeStoredValuesOrShowWhatIsKept) {
  struct TCase {
    int id;
    const char* typed;
    uint32_t stored;
    const char* shown;
    std::function<uint32_t(const TConfiguration_Zel&)> value;
  };
  auto low80 = [](const TConfiguration_Zel& c) { return c.GetLowBandBoundary(BAND_80); };
  auto high20 = [](const TConfiguration_Zel& c) { return c.GetHighBandBoundary(BAND_20); };
  auto split20 = [](const TConfiguration_Zel& c) { return c.GetSplitFrequency(BAND_20); };
  auto address = [](const TConfiguration_Zel& c) { return uint32_t(c.GetIcomAddress()); };
  auto pw1Address = [](const TConfiguration_Zel& c) { return uint32_t(c.GetIcomPw1Address()); };
  auto pulse = [](const TConfiguration_Zel& c) { return uint32_t(c.GetChangePulseLength()); };
  const int LOW_80 = TDialog::BandPlanTextId(TDialog::BAND_LOW, BAND_80);
  const int HIGH_20 = TDialog::BandPlanTextId(TDialog::BAND_HIGH, BAND_20);
  const int SPLIT_20 = TDialog::BandPlanTextId(TDialog::BAND_SPLIT, BAND_20);
  // Band plan fields store kHz × 1000. "4294967" gives 4294967000, which still fits in 32 bits,
  // but "4294968" would give 4294968000, which is above 4294967295. So that value, and "9999999",
  // are capped at 4294967000, and the field is rewritten to "4294967". Addresses are read as
  // hexadecimal ("5c" is 0x5C), and text that does not parse stores 0 but stays on view. The pulse
  // length takes its leading digits ("12x" is 12) and is capped at 255, and a capped value is also
  // rewritten in the field.
  const TCase cases[] = {
      {LOW_80, "3510", 3510000, "3510", low80},
      {LOW_80, "7,0", 0, "7,0", low80},  // pasted: not a whole number of kHz
      {HIGH_20, "4294967", 4294967000u, "4294967", high20},
      {HIGH_20, "4294968", 4294967000u, "4294967", high20},
      {SPLIT_20, "9999999", 4294967000u, "4294967", split20},
      {TDialog::ID_TEXT_ICOM_ADDRESS, "5c", 0x5C, "5c", address},
      {TDialog::ID_TEXT_ICOM_ADDRESS, "FF", 0xFF, "FF", address},
      {TDialog::ID_TEXT_ICOM_ADDRESS, "G5", 0, "G5", address},
      {TDialog::ID_TEXT_ICOM_PW1_ADDRESS, "7A", 0x7A, "7A", pw1Address},
      {TDialog::ID_TEXT_PULSE_LENGTH, "12x", 12, "12x", pulse},
      {TDialog::ID_TEXT_PULSE_LENGTH, "255", 255, "255", pulse},
      {TDialog::ID_TEXT_PULSE_LENGTH, "300", 255, "255", pulse},
  };
  OpenDialog();
  // This is called before fields on pages that were never put on view are looked up by id.
  dialog->BuildAllPages();
  // An Icom rig opens the address field, and clearing the default band plan opens the band plan
  // fields; TypeOver asserts that a field is enabled.
  Choose(TDialog::ID_COMBO_RIG_TYPE, "Icom IC-756 ProIII");
  Click(TDialog::ID_CHECK_USE_DEFAULT_BAND_PLAN, false);
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.typed);
    // The PW1 address and the pulse length fields are open only in their own special mode, so that
    // mode is picked before typing.
    if (c.id == TDialog::ID_TEXT_ICOM_PW1_ADDRESS) Pick(TDialog::ID_RADIO_MULTI_ICOM_PW1);
    if (c.id == TDialog::ID_TEXT_PULSE_LENGTH) Pick(TDialog::ID_RADIO_MULTI_PULSE_GENERATOR);
    TypeOver(c.id, c.typed);
    EXPECT_EQ(c.value(copy), c.stored);
    EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
  }
}

TEST_F(ZelAdvancedDialogTest, TheHotSwitchTimeChangesOnlyWhenTheUserEditsIt) {
  // The file holds 0xFF, so the copy starts at 255, which is outside the spin field's range of 26
  // to 200.
  LoadFromText(*configuration, "hot_switch_prot_time=FF\n");
  ASSERT_EQ(configuration->GetHotSwitchProtTime(), 255);
  OpenDialog();
  ShowPage(CW_PTT_PAGE);
  auto* spin = dynamic_cast<TSpinCtrl*>(Window(TDialog::ID_SPIN_HOT_SWITCH_PROT_TIME));
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(copy.GetHotSwitchProtTime(), 255);
  // wxUIActionSimulator sends real keystrokes to whichever window has focus, so the test waits
  // until the spin field holds the focus.
  spin->SetFocus();
  ASSERT_TRUE(WaitFor([spin] { return spin->HasFocus(); }));
  struct TCase {
    const char* typed;
    int stored;
  };
  // While the user is typing, the field keeps the typed text, but the record takes the value
  // clamped to 26 to 200: "250" is stored as 200 and "10" as 26.
  for (const TCase& c : {TCase{"100", 100}, TCase{"250", 200}, TCase{"10", 26}}) {
    SCOPED_TRACE(c.typed);
    // Selecting everything makes the next keystrokes replace the previous case's text instead of
    // adding to it.
    spin->SetSelection(-1, -1);
    wxUIActionSimulator keyboard;
    keyboard.Text(c.typed);
    EXPECT_TRUE(WaitFor([spin, &c] { return spin->GetTextValue() == c.typed; }))
        << spin->GetTextValue();
    EXPECT_TRUE(WaitFor([this, &c] { return copy.GetHotSwitchProtTime() == c.stored; }))
        << int(copy.GetHotSwitchProtTime());
  }
  // Done typing: the field shows what is stored, within 26-200.
  Window(TDialog::ID_COMBO_CW_PTT_SOURCE)->SetFocus();
  EXPECT_TRUE(WaitFor([spin] { return spin->GetTextValue() == "26"; })) << spin->GetTextValue();
  EXPECT_EQ(spin->GetMin(), 26);
  EXPECT_EQ(spin->GetMax(), 200);
  EXPECT_EQ(copy.GetHotSwitchProtTime(), 26);
}

// A stored time the field's range does not hold (a blank device keeps 255) is
// shown as it is and marked until the user chooses a time.
TEST_F(ZelAdvancedDialogTest, AStoredHotSwitchTimeOutsideTheRangeIsShownMarked) {
  struct TCase {
    const char* stored;  // file value, hexadecimal
    const char* shown;
    bool marked;
    int key;               // an arrow the user then presses
    const char* chosen;    // what the field shows after it
    int kept;              // what the record holds after it
  };
  // The file values are hexadecimal: FF shows as 255 and 00 as 0, both outside the range and so
  // marked, while 28 shows as 40, which is inside. One arrow press then lands on the range: down
  // from 255 gives 200, up from 0 gives 26, and up from 40 gives 41.
  const TCase cases[] = {
      {"FF", "255", true, WXK_DOWN, "200", 200},
      {"00", "0", true, WXK_UP, "26", 26},
      {"28", "40", false, WXK_UP, "41", 41},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.shown);
    LoadFromText(*configuration, wxString("hot_switch_prot_time=") + c.stored + "\n");
    OpenDialog();
    ShowPage(CW_PTT_PAGE);
    auto* spin = dynamic_cast<TSpinCtrl*>(Window(TDialog::ID_SPIN_HOT_SWITCH_PROT_TIME));
    ASSERT_NE(spin, nullptr);
    wxStaticText* note = Label("outside 26-200, kept until changed");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(spin->GetTextValue(), c.shown);
    EXPECT_EQ(spin->IsShowingOutsideRange(), c.marked);
    EXPECT_EQ(note->IsShown(), c.marked);
    // The marking is the red foreground colour together with the note, and both appear only while
    // the shown value lies outside the range.
    EXPECT_EQ(spin->GetForegroundColour() == wxColour(176, 0, 0), c.marked);
    if (c.marked) {
      // Beside the field, within the page.
      EXPECT_GT(note->GetPosition().x, spin->GetRect().GetRight());
      EXPECT_LE(note->GetRect().GetRight(), note->GetParent()->GetClientSize().x);
      EXPECT_TRUE(SaveScreenshot(dialog, wxString("jastel_Zeltrix_advanced_hot_switch_") +
                                             c.shown + "_marked"));
    }
    // Displaying a value that is out of range must not write a clamped value into the copy.
    EXPECT_TRUE(configuration->SameFieldsAs(copy)) << "showing changes nothing";

    spin->SetFocus();
    ASSERT_TRUE(WaitFor([spin] { return spin->HasFocus(); }));
    wxUIActionSimulator keyboard;
    keyboard.Char(c.key);
    // After one arrow press the field is back inside its range, so the marking, the note and the
    // red colour all go away.
    EXPECT_TRUE(WaitFor([this, &c] { return copy.GetHotSwitchProtTime() == c.kept; }))
        << int(copy.GetHotSwitchProtTime());
    EXPECT_TRUE(WaitFor([spin, &c] { return spin->GetTextValue() == c.chosen; }))
        << spin->GetTextValue();
    EXPECT_FALSE(spin->IsShowingOutsideRange());
    EXPECT_FALSE(note->IsShown());
    EXPECT_NE(spin->GetForegroundColour(), wxColour(176, 0, 0));
    EXPECT_EQ(spin->GetMin(), 26);
    EXPECT_EQ(spin->GetMax(), 200);
    if (c.marked) {
      YieldEvents();
      EXPECT_TRUE(SaveScreenshot(dialog, wxString("jastel_Zeltrix_advanced_hot_switch_") +
                                             c.shown + "_changed"));
    }
    CloseDialog();
  }
}

// OK without touching the field keeps the stored byte, up to the block the
// device is written.
TEST_F(ZelAdvancedDialogTest, OkKeepsAStoredHotSwitchTimeOutsideTheRange) {
  // 0xC9 is 201 and 0x19 is 25, one step outside each end of the 26 to 200 range, next to the two
  // extreme bytes.
  for (const char* stored : {"FF", "00", "C9", "19"}) {
    SCOPED_TRACE(stored);
    LoadFromText(*configuration, wxString("hot_switch_prot_time=") + stored + "\n");
    const uint8_t byte = configuration->GetHotSwitchProtTime();
    PopUp(NoEditWithTheCwPttPageOnView, wxID_OK);
    EXPECT_EQ(configuration->GetHotSwitchProtTime(), byte);
    // The check goes on to the write query built from the record, so the byte the device would
    // receive is also unchanged.
    TWriteConfQuery_Zel written = TProtocol_Zel::BuildWriteConfQuery(*configuration);
    EXPECT_EQ(written.ConfigBytes()[197], byte);
  }
}

// ---------------------------------------------------------------- outputs

TEST_F(ZelAdvancedDialogTest, AnOutputCheckBoxSetsItsBit) {
  struct TCase {
    bool oneOutActive;
    int band, sub, output;
    bool checked;
    uint16_t vector;  // sub-vector 0 afterwards
  };
  // With one output active, ticking output 5 moves the band there (0x0010), and clearing that box
  // cannot leave the band with no output, so 0x0010 stays. Without that rule, adding output 1
  // gives 0x0011, clearing output 5 leaves 0x0001, and output 10 on 20 m adds bit 9 to the 0x0010
  // already there, giving 0x0210.
  const TCase cases[] = {
      {true, BAND_80, 0, 4, true, 0x0010},   // one out active: the band moves to output 5
      {true, BAND_80, 0, 4, false, 0x0010},  // and cannot be switched off
      {false, BAND_80, 0, 0, true, 0x0011}, {false, BAND_80, 0, 4, false, 0x0001},
      {false, BAND_20, 0, 9, true, 0x0210},
  };
  OpenDialog();
  ShowPage(OUTPUTS_PAGE);
  // "(custom settings)" opens every output box, so any output can be clicked.
  Choose(TDialog::ID_COMBO_ANTENNA_SWITCH, "(custom settings)");
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "band " << c.band << " output " << c.output + 1);
    // The "Only one out active" box is clicked only when its state differs from what the case
    // needs, so the cases can share one dialog.
    if (Box(TDialog::ID_CHECK_ONLY_ONE_OUT_ACTIVE)->GetValue() != c.oneOutActive)
      Click(TDialog::ID_CHECK_ONLY_ONE_OUT_ACTIVE, c.oneOutActive);
    Click(OutBox(c.band, c.sub, c.output), c.checked);
    EXPECT_EQ(copy.GetOutVector(c.band, 0), c.vector);
    // Each of the 10 boxes in sub-vector 0 must mirror its own bit of the vector, so the check
    // also catches boxes that the dialog cleared by itself.
    for (int output = 0; output < 10; ++output)
      EXPECT_EQ(Box(OutBox(c.band, 0, output))->GetValue(), ((c.vector >> output) & 1) != 0)
          << output;
  }
}

TEST_F(ZelAdvancedDialogTest, SplitRadioGroupsShowTheBandsVectors) {
  OpenDialog();
  ShowPage(OUTPUTS_PAGE);
  const int none = SplitRadio(BAND_20, TDialog::SPLIT_NONE);
  const int byFrequency = SplitRadio(BAND_20, TDialog::SPLIT_BY_FREQUENCY);
  const int external = SplitRadio(BAND_20, TDialog::SPLIT_BY_EXTERNAL_SWITCH);
  // 4-bit band data carries no frequency; the external switch is not allowed yet.
  EXPECT_EQ(States(Controls({none, byFrequency, external})), "100");
  EXPECT_EQ(States(SubVectorBoxes(BAND_20)), "1---");

  ShowPage(BAND_DATA_PAGE);
  // The rig type is on the band data page, so the test switches pages to change it and then
  // returns to the outputs.
  Choose(TDialog::ID_COMBO_RIG_TYPE, "Icom IC-756 ProIII");
  ShowPage(OUTPUTS_PAGE);
  EXPECT_EQ(States(Controls({none, byFrequency, external})), "110");
  Pick(byFrequency);
  EXPECT_TRUE(copy.IsSplit(BAND_20));
  EXPECT_FALSE(copy.IsSplitByExternalSwitch(BAND_20));
  EXPECT_EQ(States(SubVectorBoxes(BAND_20)), "11--");
  // The upper box of the cell is sub-vector 1 ("hi").
  EXPECT_LT(Window(OutBox(BAND_20, 1, 0))->GetPosition().y,
            Window(OutBox(BAND_20, 0, 0))->GetPosition().y);
  // Output 7 in sub-vector 1 sets bit 6, giving 0x0040, and leaves sub-vector 0 at 0x0010.
  Click(OutBox(BAND_20, 1, 6), true);
  EXPECT_EQ(copy.GetOutVector(BAND_20, 1), 0x0040);
  EXPECT_EQ(copy.GetOutVector(BAND_20, 0), 0x0010);

  Click(TDialog::ID_CHECK_ALLOW_EXTERNAL_SWITCH, true);
  EXPECT_EQ(
      States(Controls({none, byFrequency, external, TDialog::ID_CHECK_EXTERNAL_SWITCH_ON_ACC})),
      "1111");
  Pick(external);
  EXPECT_TRUE(copy.IsSplitByExternalSwitch(BAND_20));
  EXPECT_EQ(States(SubVectorBoxes(BAND_20)), "11--");
  Click(TDialog::ID_CHECK_EXTERNAL_SWITCH_ON_ACC, true);
  // The external switch on ACC adds sub-vectors 2 and 3, so all four boxes of the cell are shown.
  EXPECT_EQ(States(SubVectorBoxes(BAND_20)), "1111");
  EXPECT_TRUE(Radio(external)->GetValue());

  // Clearing "Allow external switch" unsplits the band and clears "on ACC".
  Click(TDialog::ID_CHECK_ALLOW_EXTERNAL_SWITCH, false);
  EXPECT_FALSE(copy.IsSplit(BAND_20));
  EXPECT_FALSE(copy.GetExternalSwitchOnAcc());
  EXPECT_EQ(States(Controls({TDialog::ID_CHECK_EXTERNAL_SWITCH_ON_ACC})), "0");
  EXPECT_FALSE(Box(TDialog::ID_CHECK_EXTERNAL_SWITCH_ON_ACC)->GetValue());
  EXPECT_TRUE(Radio(none)->GetValue());
  EXPECT_EQ(States(SubVectorBoxes(BAND_20)), "1---");
}

// A file without external_switch_split_mask gives the switch every split
// band; while the switch is not allowed those bands are split by frequency,
// and ticking "Allow external switch" keeps them so.
TEST_F(ZelAdvancedDialogTest, AllowingTheExternalSwitchKeepsFrequencySplits) {
  // The file has no external_switch_split_mask, so the mask copies split_mask 0x0003, which is
  // bits 0 and 1, the 160 m and 80 m rows.
  LoadFromText(*configuration, "rig_type=4A\ncfg_flags=04\nsplit_mask=0003\ncfg_flags_2=08\n");
  ASSERT_EQ(configuration->GetExternalSwitchSplitMask(), 0x0003);
  OpenDialog();
  ShowPage(OUTPUTS_PAGE);
  for (int band : {BAND_160, BAND_80})
    EXPECT_TRUE(Radio(SplitRadio(band, TDialog::SPLIT_BY_FREQUENCY))->GetValue()) << band;
  // Allowing the switch keeps those bands split by frequency and clears the external mask to 0,
  // rather than moving the bands to the switch.
  Click(TDialog::ID_CHECK_ALLOW_EXTERNAL_SWITCH, true);
  for (int band : {BAND_160, BAND_80}) {
    SCOPED_TRACE(band);
    EXPECT_TRUE(Radio(SplitRadio(band, TDialog::SPLIT_BY_FREQUENCY))->GetValue());
    EXPECT_EQ(States(SubVectorBoxes(band)), "11--");
    EXPECT_EQ(copy.GetBandSplit(band), BAND_SPLIT_BY_FREQUENCY);
  }
  EXPECT_EQ(copy.GetExternalSwitchSplitMask(), 0);
  EXPECT_EQ(States(Controls({TDialog::ID_CHECK_EXTERNAL_SWITCH_ON_ACC})), "1");
  EXPECT_FALSE(Box(TDialog::ID_CHECK_EXTERNAL_SWITCH_ON_ACC)->GetValue());
  // The summary must report the allowed switch and the split bands on consecutive lines under the
  // antenna switch heading.
  const wxString summary = SummaryText_Zel(copy);
  EXPECT_TRUE(summary.Contains("\n  - external switch allowed\n  - some bands are split"))
      << summary;
}

// "External switch on ACC" as a file or device keeps it: the box, the outputs
// grid and the summary say the same.
TEST_F(ZelAdvancedDialogTest, OnAccShowsOneWayInTheBoxTheGridAndTheSummary) {
  struct TCase {
    const char* name;
    const char* rigType;
    const char* cfgFlags;
    const char* boxState;
    bool checked;
    TDialog::TSplitChoice radio;  // 20 m, split in the file
    const char* subBoxes;         // 20 m, output 1, sub-vectors 0-3
    const char* summaryLine;
  };
  // cfg_flags and rig_type are hexadecimal. Each case gives 20 m a split through split_mask=0010,
  // and the radio and the visible sub-vector boxes must agree with the on ACC state shown in the
  // box.
  const TCase cases[] = {
      {"band data: the ACC connector is taken", "FF", "85", "0", false,
       TDialog::SPLIT_BY_EXTERNAL_SWITCH, "11--", "\n  - external switch allowed\n"},
      {"CAT rig, switch allowed", "4A", "84", "1", true, TDialog::SPLIT_BY_EXTERNAL_SWITCH, "1111",
       "\n  - external switch allowed (on ACC)\n"},
      {"CAT rig, switch not allowed", "4A", "04", "0", false, TDialog::SPLIT_BY_FREQUENCY, "11--",
       "\nAnt.switch: Orvel 10-Way Selector\n  - some bands are split"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadFromText(*configuration, wxString("rig_type=") + c.rigType + "\ncfg_flags=" + c.cfgFlags +
                                     "\nsplit_mask=0010\ncfg_flags_2=08\n");
    OpenDialog();
    ShowPage(OUTPUTS_PAGE);
    EXPECT_EQ(States(Controls({TDialog::ID_CHECK_EXTERNAL_SWITCH_ON_ACC})), c.boxState);
    EXPECT_EQ(Box(TDialog::ID_CHECK_EXTERNAL_SWITCH_ON_ACC)->GetValue(), c.checked);
    EXPECT_TRUE(Radio(SplitRadio(BAND_20, c.radio))->GetValue());
    EXPECT_EQ(States(SubVectorBoxes(BAND_20)), c.subBoxes);
    const wxString summary = SummaryText_Zel(copy);
    EXPECT_TRUE(summary.Contains(c.summaryLine)) << summary;
    // Loading a flag that the rig cannot use must still leave the copy equal to the record until
    // the user edits something.
    EXPECT_TRUE(configuration->SameFieldsAs(copy)) << "showing changes nothing";
    CloseDialog();
  }
  // Band data gives way to a CAT rig: the flag kept under it does not come back.
  LoadFromText(*configuration, "cfg_flags=85\nsplit_mask=0010\nexternal_switch_split_mask=0010\n"
                               "cfg_flags_2=08\n");
  OpenDialog();
  Choose(TDialog::ID_COMBO_RIG_TYPE, "Icom IC-756 ProIII");
  ShowPage(OUTPUTS_PAGE);
  EXPECT_EQ(States(Controls({TDialog::ID_CHECK_EXTERNAL_SWITCH_ON_ACC})), "1");
  EXPECT_FALSE(Box(TDialog::ID_CHECK_EXTERNAL_SWITCH_ON_ACC)->GetValue());
  EXPECT_TRUE(Radio(SplitRadio(BAND_20, TDialog::SPLIT_BY_EXTERNAL_SWITCH))->GetValue());
  EXPECT_EQ(States(SubVectorBoxes(BAND_20)), "11--");
  EXPECT_EQ(copy.GetCfgFlags2() & EXTERNAL_SWITCH_ON_ACC, 0);
  EXPECT_FALSE(SummaryText_Zel(copy).Contains("(on ACC)"));
}

TEST_F(ZelAdvancedDialogTest, SplitLabelsNameTheSubVectors) {
  OpenDialog();
  Choose(TDialog::ID_COMBO_RIG_TYPE, "Icom IC-756 ProIII");
  ShowPage(OUTPUTS_PAGE);
  // Allowing the external switch is needed before any band can pick the external switch radio.
  Click(TDialog::ID_CHECK_ALLOW_EXTERNAL_SWITCH, true);
  struct TCase {
    int band;
    TDialog::TSplitChoice choice;
    bool acc;
    const char* upper;
    const char* lower;
  };
  // The captions depend on the split kind: "hi"/"lo" for frequency, "on"/"off" for the switch, and
  // "3 4"/"1 2" when the switch is on ACC.
  const TCase cases[] = {{BAND_160, TDialog::SPLIT_BY_FREQUENCY, false, "hi", "lo"},
                         {BAND_80, TDialog::SPLIT_BY_EXTERNAL_SWITCH, false, "on", "off"},
                         {BAND_20, TDialog::SPLIT_BY_EXTERNAL_SWITCH, true, "3 4", "1 2"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.band);
    // The on ACC box is clicked only when the case needs the other state, since every case runs in
    // the same dialog.
    if (Box(TDialog::ID_CHECK_EXTERNAL_SWITCH_ON_ACC)->GetValue() != c.acc)
      Click(TDialog::ID_CHECK_EXTERNAL_SWITCH_ON_ACC, c.acc);
    Pick(SplitRadio(c.band, c.choice));
    // The two labels stand in the band's row, left of its first output cell.
    wxWindow* first = Window(OutBox(c.band, 0, 0));
    int found = 0;
    // A label counts only if it is shown, ends left of the first output box, and lies vertically
    // between 40 px above the box and the box's bottom edge, which places it in this band's row.
    for (wxWindow* child : first->GetParent()->GetChildren()) {
      auto* label = dynamic_cast<wxStaticText*>(child);
      if (!label || !label->IsShown()) continue;
      const wxRect rect = label->GetRect();
      if (rect.GetRight() >= first->GetPosition().x ||
          rect.GetBottom() < first->GetPosition().y - 40 || rect.y > first->GetRect().GetBottom())
        continue;
      if (label->GetLabel() == c.upper || label->GetLabel() == c.lower) ++found;
    }
    // Exactly two captions are expected, the upper and the lower one; stray labels from other
    // bands or old captions would change the count.
    EXPECT_EQ(found, 2);
  }
}

TEST_F(ZelAdvancedDialogTest, OneOutActiveOnlyAndTheJumperFollowTheSwitchShown) {
  struct TCase {
    const char* switchType;
    const char* settableOutputs;  // outputs 1-10 of band 0, sub-vector 0
    const char* oneOutState;
    bool oneOutChecked;
    bool jumperShown;
    const char* jumper;  // the picture shown
    int swatches;        // cable colours shown
  };
  // Each character of settableOutputs stands for one of outputs 1 to 10 of the first band. Every
  // listed switch locks "Only one out active", and only custom wiring leaves it to the user. The
  // jumper picture and its caption are shown for each listed switch but not for custom wiring, and
  // only the two Orvel selectors show cable colour swatches.
  const TCase cases[] = {
      {"Halvex Remote R10", "1110000000", "0", false, true, "Zel_jumperplus", 0},
      {"Pendry 6-Way Box", "1110101010", "0", true, true, "Zel_jumpergnd", 0},
      {"Orvel 10-Way Selector", "1111111111", "0", true, true, "Zel_jumperplus", 11},
      {"Orvel 6-Way Selector", "1110101010", "0", true, true, "Zel_jumperplus", 7},
      {"(custom settings)", "1111111111", "1", true, false, "", 0},
  };
  OpenDialog();
  ShowPage(OUTPUTS_PAGE);
  // The jumper picture is taken as the first static bitmap among the siblings of the antenna
  // switch list.
  auto* picture = [this]() -> wxStaticBitmap* {
    for (wxWindow* child : Window(TDialog::ID_COMBO_ANTENNA_SWITCH)->GetParent()->GetChildren())
      if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(child)) return bitmap;
    return nullptr;
  }();
  ASSERT_NE(picture, nullptr);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.switchType);
    Choose(TDialog::ID_COMBO_ANTENNA_SWITCH, c.switchType);
    std::string settable;
    for (int output = 0; output < 10; ++output)
      settable += Box(OutBox(0, 0, output))->IsEnabled() ? '1' : '0';
    EXPECT_EQ(settable, c.settableOutputs);
    EXPECT_EQ(States(Controls({TDialog::ID_CHECK_ONLY_ONE_OUT_ACTIVE})), c.oneOutState);
    EXPECT_EQ(Box(TDialog::ID_CHECK_ONLY_ONE_OUT_ACTIVE)->GetValue(), c.oneOutChecked);
    EXPECT_EQ(picture->IsShown(), c.jumperShown);
    EXPECT_EQ(Label("Relay board\njumper settings")->IsShown(), c.jumperShown);
    // The picture is compared pixel by pixel with the named bundle at the same size of 12×36, so a
    // wrong picture of the right size still fails.
    if (c.jumperShown) {
      EXPECT_TRUE(
          SamePixels(picture->GetBitmap(),
                     TPictures::Bundle(c.jumper, wxSize(12, 36)).GetBitmap(wxSize(12, 36))));
    }
    int swatches = 0;
    for (wxWindow* child : picture->GetParent()->GetChildren())
      if (child->IsShown() && child->GetClassInfo() == wxCLASSINFO(wxWindow)) ++swatches;
    EXPECT_EQ(swatches, c.swatches);
  }
  // Custom wiring: the user's choice.
  Click(TDialog::ID_CHECK_ONLY_ONE_OUT_ACTIVE, false);
  EXPECT_FALSE(copy.GetOnlyOneOutActive());
  Click(TDialog::ID_CHECK_ONLY_ONE_OUT_ACTIVE, true);
  EXPECT_TRUE(copy.GetOnlyOneOutActive());
}

// A switch code without a row is no entry of the list: nothing is selected
// (as on the device page), the wiring is custom, and every entry, "(custom
// settings)" too, can be chosen.
TEST_F(ZelAdvancedDialogTest, AnUnknownSwitchCodeShowsNoSelectionAndCustomWiring) {
  // The code 0x63 has no row in the list, so nothing is selected and the custom rules apply: "Only
  // one out active" is open and no jumper picture is shown.
  LoadFromText(*configuration, "antenna_switch_type=63\n");
  ASSERT_EQ(configuration->GetAntennaSwitchType(), 0x63);
  OpenDialog();
  ShowPage(OUTPUTS_PAGE);
  wxChoice* switches = List(TDialog::ID_COMBO_ANTENNA_SWITCH);
  EXPECT_EQ(switches->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(States(Controls({TDialog::ID_CHECK_ONLY_ONE_OUT_ACTIVE})), "1");
  EXPECT_FALSE(Label("Relay board\njumper settings")->IsShown());
  EXPECT_TRUE(configuration->SameFieldsAs(copy));
  EXPECT_TRUE(SummaryText_Zel(copy).Contains("\nAnt.switch: (custom settings)\n"));

  // Not already selected, so the toolkit reports the choice.
  ASSERT_NE(switches->GetSelection(), switches->FindString("(custom settings)"));
  Choose(TDialog::ID_COMBO_ANTENNA_SWITCH, "(custom settings)");
  // The custom entry stores switch type 0 and resets the wiring; for example, the 60 m row's
  // vector becomes 0x0200, which is output 10 alone.
  EXPECT_EQ(copy.GetAntennaSwitchType(), 0);
  EXPECT_EQ(Selected(switches), "(custom settings)");
  EXPECT_EQ(copy.GetOutVector(BAND_60, 0), 0x0200);
  EXPECT_TRUE(SummaryText_Zel(copy).Contains("\nAnt.switch: (custom settings)\n"));
}

// ---------------------------------------------------------------- special function

TEST_F(ZelAdvancedDialogTest, EachSpecialModeShowsItsOptions) {
  struct TCase {
    int radio;
    uint8_t mode;
    // PW1 baud rate, PW1 address, stations, polarity, pulse length, pulse box, interval
    const char* states;
    const char* pw1BaudRate;
    const char* pw1Address;
    const char* stations;
    const char* polarity;
    const char* pulseLength;
    bool pulseBox;
    const char* interval;
  };
  // The states follow the control order in the comment above TCase. Each mode opens only its own
  // controls, and the controls of other modes show empty values.
  const TCase cases[] = {
      {TDialog::ID_RADIO_MULTI_ICOM_PW1, MULTI_IC_PW1_STREAM, "1100000", "9600 bps", "50", "", "",
       "", false, ""},
      {TDialog::ID_RADIO_MULTI_SAME_BAND_PROTECTION, MULTI_SAME_BAND_PROTECTION_STREAM, "0010000",
       "", "", "2 stations", "", "", false, ""},
      {TDialog::ID_RADIO_MULTI_PULSE_GENERATOR, MULTI_CHANGE_PULSE_GENERATOR, "0001111", "", "", "",
       "Positive", "50", true, "10.0 kHz"},
      {TDialog::ID_RADIO_MULTI_SPLIT_INFO, MULTI_SPLIT_INFO, "0000000", "", "", "", "", "", false,
       ""},
      {TDialog::ID_RADIO_MULTI_ICOM_KL, MULTI_IC_KL_FREQ_ENCODED, "0000000", "", "", "", "", "",
       false, ""},
      {TDialog::ID_RADIO_MULTI_HERCULES, MULTI_HERCULES_BANDS, "0000000", "", "", "", "", "", false,
       ""},
      {TDialog::ID_RADIO_MULTI_NONE, MULTI_NONE, "0000000", "", "", "", "", "", false, ""},
  };
  OpenDialog();
  ShowPage(SPECIAL_PAGE);
  // The cases go from PW1 through to "none", so each case also checks that the options of the
  // previous mode were closed and cleared.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.radio);
    Pick(c.radio);
    EXPECT_EQ(copy.GetMultiOutMode(), c.mode);
    EXPECT_EQ(
        States(Controls({TDialog::ID_COMBO_ICOM_PW1_BAUD_RATE, TDialog::ID_TEXT_ICOM_PW1_ADDRESS,
                         TDialog::ID_COMBO_PROT_GROUP_SIZE, TDialog::ID_COMBO_PULSE_POLARITY,
                         TDialog::ID_TEXT_PULSE_LENGTH, TDialog::ID_CHECK_GENERATE_FREQ_PULSE,
                         TDialog::ID_COMBO_PULSE_FREQ_INTERVAL})),
        c.states);
    EXPECT_EQ(Selected(List(TDialog::ID_COMBO_ICOM_PW1_BAUD_RATE)), c.pw1BaudRate);
    EXPECT_EQ(Field(TDialog::ID_TEXT_ICOM_PW1_ADDRESS)->GetValue(), c.pw1Address);
    EXPECT_EQ(Selected(List(TDialog::ID_COMBO_PROT_GROUP_SIZE)), c.stations);
    EXPECT_EQ(Selected(List(TDialog::ID_COMBO_PULSE_POLARITY)), c.polarity);
    EXPECT_EQ(Field(TDialog::ID_TEXT_PULSE_LENGTH)->GetValue(), c.pulseLength);
    EXPECT_EQ(Box(TDialog::ID_CHECK_GENERATE_FREQ_PULSE)->GetValue(), c.pulseBox);
    EXPECT_EQ(Selected(List(TDialog::ID_COMBO_PULSE_FREQ_INTERVAL)), c.interval);
  }
  // The pulse options edit the record.
  Pick(TDialog::ID_RADIO_MULTI_PULSE_GENERATOR);
  Choose(TDialog::ID_COMBO_PULSE_POLARITY, "Negative");
  EXPECT_FALSE(copy.GetChangePulsePolarity());
  // "2.50 kHz" is stored as the code 0x34.
  Choose(TDialog::ID_COMBO_PULSE_FREQ_INTERVAL, "2.50 kHz");
  EXPECT_EQ(copy.GetChangePulseInterval(), 0x34);
  // Clearing the pulse box stores 0 and greys the list. Ticking it again stores 0x4A ("10.0 kHz")
  // rather than bringing back the earlier 2.50 kHz choice.
  Click(TDialog::ID_CHECK_GENERATE_FREQ_PULSE, false);
  EXPECT_EQ(copy.GetChangePulseInterval(), 0);
  EXPECT_EQ(States(Controls({TDialog::ID_COMBO_PULSE_FREQ_INTERVAL})), "0");
  Click(TDialog::ID_CHECK_GENERATE_FREQ_PULSE, true);
  EXPECT_EQ(copy.GetChangePulseInterval(), 0x4A);
  EXPECT_EQ(Selected(List(TDialog::ID_COMBO_PULSE_FREQ_INTERVAL)), "10.0 kHz");
}

// ---------------------------------------------------------------- the round of the device entry

namespace {

// A record no reset gives: a CAT rig with an address kept outside its
// protocol, split bands, a frequency between whole kHz and blank-memory
// frequencies, the IC-PW1 address and a pulse length outside their modes, and a
// protection time the spin field cannot show.
void MakeUnusualRecord(TConfiguration_Zel& c) {
  // 28 is 0x1C, the same code the stop polling test loads as Kenwood TS 2000.
  c.SetRigType(28);  // Kenwood TS 2000
  c.SetIcomAddress(0x33);
  c.SetCwPttSource(NONE_CW_PTT_SOURCE);
  c.SetAllowExternalSwitch(true);
  c.SetBandSplitKind(BAND_80, BAND_SPLIT_BY_FREQUENCY);
  c.SetBandSplitKind(BAND_20, BAND_SPLIT_BY_EXTERNAL_SWITCH);
  c.SetExternalSwitchOnAcc(true);
  // Type 0 is the code the custom wiring entry stores in the unknown switch test.
  c.SetAntenaSwitchType(0);
  c.SetOnlyOneOutActive(false);
  c.SetOut(BAND_20, 2, 7, true);
  c.SetOut(BAND_80, 1, 3, true);
  c.ClearDefaultBandPlanFlag();
  // The frequency 1810500 Hz is not a whole number of kHz, so a field that is written back from
  // its kHz text would change it.
  c.SetLowBandBoundary(BAND_160, 1810500);
  // 0xFFFFFFFF is above the 4294967000 that a band plan field can show, so OK must not write back
  // the capped text.
  c.SetHighBandBoundary(BAND_20, 0xFFFFFFFFu);
  c.SetSplitFrequency(BAND_60, 0xFFFFFFFFu);
  c.SetMultiOutMode(MULTI_SPLIT_INFO);
  c.SetIcomPw1Address(0x5A);
  c.SetChangePulseLength(77);
  // The value 255 lies outside the spin field's range of 26 to 200, as in the hot switch tests
  // above.
  c.SetHotSwitchProtTime(255);
}

// This edit callback changes nothing, so OK is pressed on the dialog exactly as it opened.
void NoEdit(TAdvancedSettingsDialog_Zel*) {}

// Outside the fixture, this callback sends the choice and check box events itself. The low 160 m
// field can be typed into because MakeUnusualRecord clears the default band plan flag.
void EditSeveralPages(TAdvancedSettingsDialog_Zel* dialog) {
  auto* rigs = dynamic_cast<wxChoice*>(dialog->FindWindow(TDialog::ID_COMBO_RIG_TYPE));
  rigs->SetSelection(rigs->FindString("Icom IC-7800"));
  wxCommandEvent choice(wxEVT_CHOICE, TDialog::ID_COMBO_RIG_TYPE);
  choice.SetEventObject(rigs);
  rigs->ProcessWindowEvent(choice);
  auto* low =
      dynamic_cast<wxTextCtrl*>(dialog->FindWindow(TDialog::BandPlanTextId(TDialog::BAND_LOW, 0)));
  low->SelectAll();
  low->WriteText("1801");
  // Output index 5 is output 6 in the 160 m row, sub-vector 0, which the test checks with
  // GetOut(BAND_160, 0, 5).
  auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(TDialog::OutCheckBoxId(0, 0, 5)));
  box->SetValue(true);
  wxCommandEvent check(wxEVT_CHECKBOX, box->GetId());
  check.SetEventObject(box);
  check.SetInt(1);
  box->ProcessWindowEvent(check);
}

}  // namespace

// The assertions before PopUp show the unusual record is in place, so that the checks after OK
// cannot pass on a default record.
TEST_F(ZelAdvancedDialogTest, OkWithoutEditsLeavesTheRecordByteForByte) {
  MakeUnusualRecord(*configuration);
  ASSERT_EQ(configuration->GetLowBandBoundary(BAND_160), 1810500u);
  ASSERT_EQ(configuration->GetIcomAddress(), 0x33);
  ASSERT_EQ(configuration->GetChangePulseLength(), 77);
  ASSERT_TRUE(configuration->IsSplitByExternalSwitch(BAND_20));
  // The record is copied before the dialog runs, so it can be compared field by field with the
  // record after OK.
  const TConfiguration_Zel before = *configuration;
  PopUp(NoEdit, wxID_OK);
  EXPECT_TRUE(configuration->SameFieldsAs(before));
  EXPECT_EQ(configuration->GetLowBandBoundary(BAND_160), 1810500u);
  EXPECT_EQ(configuration->GetHighBandBoundary(BAND_20), 0xFFFFFFFFu);
  EXPECT_EQ(configuration->GetSplitFrequency(BAND_60), 0xFFFFFFFFu);
  EXPECT_EQ(configuration->GetIcomAddress(), 0x33);
  EXPECT_EQ(configuration->GetIcomPw1Address(), 0x5A);
  EXPECT_EQ(configuration->GetChangePulseLength(), 77);
  EXPECT_EQ(configuration->GetHotSwitchProtTime(), 255);
}

TEST_F(ZelAdvancedDialogTest, OkTakesTheEditsCancelLeavesTheRecordUntouched) {
  MakeUnusualRecord(*configuration);
  const TConfiguration_Zel before = *configuration;
  // The same edits are made under Cancel first, so the OK run below shows that the edits
  // themselves took effect.
  PopUp(EditSeveralPages, wxID_CANCEL);
  EXPECT_TRUE(configuration->SameFieldsAs(before));

  PopUp(EditSeveralPages, wxID_OK);
  // 75 is the stored code of the chosen "Icom IC-7800".
  EXPECT_EQ(configuration->GetRigType(), 75);
  EXPECT_EQ(configuration->GetLowBandBoundary(BAND_160), 1801000u);
  EXPECT_TRUE(configuration->GetOut(BAND_160, 0, 5));
}

// ---------------------------------------------------------------- layout

TEST_F(ZelAdvancedDialogTest, EveryPageFitsAndIsSaved) {
  OpenDialog();
  const wxSize size = dialog->GetSize();
  TNotebook* book = dialog->GetNotebook();
  // Each view is checked for layout faults and saved as a screenshot; spaces in the page caption
  // become underscores and "&" is removed, so the caption can be used as a file name.
  auto check = [this](const wxString& name) {
    wxArrayString faults;
    CheckLayout(dialog->GetNotebook(), faults);
    EXPECT_TRUE(faults.empty()) << name << ":\n" << wxJoin(faults, '\n');
    wxString file = "jastel_Zeltrix_advanced_" + name;
    file.Replace(" ", "_");
    file.Replace("&", "");
    EXPECT_TRUE(SaveScreenshot(dialog, file)) << name;
  };
  for (int p = 0; p < PAGES; ++p) {
    ShowPage(p);
    check(book->GetPageText(static_cast<size_t>(p)));
  }
  // The fullest outputs grid: a CAT rig, every band split, four on the ACC switch.
  ShowPage(BAND_DATA_PAGE);
  Choose(TDialog::ID_COMBO_RIG_TYPE, "Icom IC-756 ProIII");
  ShowPage(OUTPUTS_PAGE);
  Choose(TDialog::ID_COMBO_ANTENNA_SWITCH, "Orvel 10-Way Selector");
  Click(TDialog::ID_CHECK_ALLOW_EXTERNAL_SWITCH, true);
  Click(TDialog::ID_CHECK_EXTERNAL_SWITCH_ON_ACC, true);
  // Bands whose index is divisible by 3 split by frequency and the rest by the external switch, so
  // both caption kinds and the four-box cells appear in one grid.
  for (int band = 0; band < TDialog::BANDS; ++band)
    Pick(SplitRadio(
        band, band % 3 == 0 ? TDialog::SPLIT_BY_FREQUENCY : TDialog::SPLIT_BY_EXTERNAL_SWITCH));
  WaitFor([] { return false; }, 40);
  check("Outputs split");
  // The dialog must still be the size it opened with, so the fullest grid has to fit without the
  // dialog growing.
  EXPECT_EQ(dialog->GetSize(), size);
}

TEST_F(ZelAdvancedDialogTest, WiringLabelsStandOverTheirOutputsAndHeadingsOverTheirRadios) {
  OpenDialog();
  ShowPage(OUTPUTS_PAGE);
  // Custom wiring names no ports: each pin label stands alone in its row.
  Choose(TDialog::ID_COMBO_ANTENNA_SWITCH, "(custom settings)");
  WaitFor([] { return false; }, 40);
  auto centre = [](wxWindow* window) { return window->GetRect().x + window->GetRect().width / 2; };
  // The pin captions are listed in output order 1 to 10, and each must be centred within 3 px over
  // its output column and end above the box, in the first, 60 m and last band rows.
  const char* const pins[] = {"20", "21", "22", "10", "23", "11", "24", "12", "25", "13"};
  for (int output = 0; output < 10; ++output) {
    SCOPED_TRACE(pins[output]);
    wxStaticText* label = Label(pins[output]);
    ASSERT_NE(label, nullptr);
    for (int band : {BAND_160, BAND_60, 9}) {
      wxWindow* box = Window(OutBox(band, 0, output));
      EXPECT_NEAR(centre(label), centre(box), 3) << "band " << band;
      EXPECT_LT(label->GetRect().GetBottom(), box->GetRect().y);
    }
  }
  const struct {
    const char* heading;
    TDialog::TSplitChoice choice;
  } headings[] = {{"none", TDialog::SPLIT_NONE},
                  {"split\nby FRQ", TDialog::SPLIT_BY_FREQUENCY},
                  {"external\nswitch", TDialog::SPLIT_BY_EXTERNAL_SWITCH}};
  for (const auto& h : headings) {
    SCOPED_TRACE(h.heading);
    ASSERT_NE(Label(h.heading), nullptr);
    // Each split heading must be centred within 3 px over the matching radio in the 80 m row.
    EXPECT_NEAR(centre(Label(h.heading)), centre(Window(SplitRadio(BAND_80, h.choice))), 3);
  }
}
