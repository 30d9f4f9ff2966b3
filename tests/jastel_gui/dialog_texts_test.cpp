// Every text the advanced settings dialogs of both kinds show: the titles of
// their pages and, page by page in the order the controls are made, the
// labels, the captions of the check boxes and radio buttons and the headings,
// as the user sees them for a given record. The expected texts are typed here,
// so a change in what the dialogs say shows as a difference.
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "Qdr_advanced_dialog.h"
#include "Qdr_device_page.h"
#include "Zel_advanced_dialog.h"
#include "Zel_device_page.h"
#include "advanced_dialog_fixture.h"
#include "gui_test_support.h"
#include "wx_modification_ui.h"

namespace {

using TTexts = std::vector<std::string>;

struct TPageTexts {
  std::string title;
  TTexts texts;
};

// The texts of the shown labels, check boxes and radio buttons on `page`, in
// the order they were made; the pages of a notebook on it are left out.
void CollectTexts(wxWindow* window, TTexts& texts) {
  for (wxWindow* child : window->GetChildren()) {
    if (!child->IsShown() || dynamic_cast<wxBookCtrlBase*>(child)) continue;
    if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxCheckBox*>(child) ||
        dynamic_cast<wxRadioButton*>(child)) {
      const wxString label = child->GetLabel();
      if (!label.empty()) texts.push_back(label.ToStdString());
    }
    CollectTexts(child, texts);
  }
}

// The pages of `book` (and of a notebook on one of them, after it) with
// their texts; each page comes on view first, as the user brings it.
std::vector<TPageTexts> PagesOf(wxBookCtrlBase* book, const std::string& titlePrefix = std::string()) {
  std::vector<TPageTexts> pages;
  for (size_t p = 0; p < book->GetPageCount(); ++p) {
    book->SetSelection(p);
    YieldEvents();
    wxWindow* page = book->GetPage(p);
    TPageTexts texts{titlePrefix + book->GetPageText(p).ToStdString(), {}};
    CollectTexts(page, texts.texts);
    pages.push_back(texts);
    for (wxWindow* child : page->GetChildren())
      if (auto* inner = dynamic_cast<wxBookCtrlBase*>(child)) {
        const std::vector<TPageTexts> innerPages = PagesOf(inner, texts.title + " / ");
        pages.insert(pages.end(), innerPages.begin(), innerPages.end());
      }
  }
  return pages;
}

void ExpectPages(const std::vector<TPageTexts>& shown, const std::vector<TPageTexts>& expected) {
  ASSERT_EQ(shown.size(), expected.size());
  for (size_t p = 0; p < expected.size(); ++p) {
    EXPECT_EQ(shown[p].title, expected[p].title);
    EXPECT_EQ(shown[p].texts, expected[p].texts) << "page " << expected[p].title;
  }
}

class QdrDialogTextsTest : public AdvancedDialogFixture<TDevice_Qdr, TConfiguration_Qdr, TAdvancedSettingsDialog_Qdr> {
 protected:
  QdrDialogTextsTest() : AdvancedDialogFixture("Quadrix") {}
  void SetUp() override {
    AdvancedDialogFixture::SetUp();
    configuration = device.GetConfiguration_Qdr();
    window->Show();
  }
};

class ZelDialogTextsTest : public AdvancedDialogFixture<TDevice_Zel, TConfiguration_Zel, TAdvancedSettingsDialog_Zel> {
 protected:
  ZelDialogTextsTest() : AdvancedDialogFixture("Zeltrix") {}
  void SetUp() override {
    AdvancedDialogFixture::SetUp();
    configuration = device.GetKindConfiguration();
    window->Show();
  }
};

const TTexts MEMORY_GRID_WITHOUT_BOP = {"AUX antenna", "T/R", "RX combination", "TX combination", "Memory 1:",
                                        "Memory 2:", "Memory 3:", "Memory 4:", "Load memory 1 at power up"};
const TTexts MEMORY_GRID_WITHOUT_AUX_OR_BOP = {"T/R", "RX combination", "TX combination", "Memory 1:", "Memory 2:",
                                              "Memory 3:", "Memory 4:", "Load memory 1 at power up"};
const TTexts BUTTON_ROW = {"Button 1", "Button 2", "Button 3", "Button 4", "Button labels:"};

TTexts Join(std::initializer_list<TTexts> parts) {
  TTexts joined;
  for (const TTexts& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

}  // namespace

TEST_F(QdrDialogTextsTest, EveryPageOfTheDefaultRecord) {
  OpenDialog();
  ExpectPages(PagesOf(dialog->GetNotebook()),
              {{"Switch operation",
                {"Stack switch:", "Antenna number:", "1", "2", "3", "Enable main radio feed:",
                 "Enable subradio feed (AUX):", "Enable BOP on antennas 1 and 2", "Enable BOP on antennas 2 and 3"}},
               {"Hot switch protection",
                {"Hot switch protection time (ms):", "PTT out instead of INH", "Disable PTT connection test at start-up"}},
               {"Button control",
                {"Button mode:", "Start memory mode at power up", "Enable T/R split", "Allow to modify memories by buttons"}},
               {"Memories", MEMORY_GRID_WITHOUT_BOP},
               {"Info panel", {}},
               {"Info panel / General", {"Callsign:", "Switch description:"}},
               {"Info panel / Exclusive/toggle mode",
                Join({{"Display TX and RX combinations simultaneously", "Display TX and RX combinations in two lines"},
                      BUTTON_ROW})},
               {"Info panel / Memory mode",
                Join({{"Generate description like in exclusive mode", "Memory 1 description:", "Memory 2 description:",
                       "Memory 3 description:", "Memory 4 description:"},
                      BUTTON_ROW})}});
}

// The texts that change with the stack type: the antenna row's label, the
// first BOP box's caption, the bypass box and the memories' BOP columns.
TEST_F(QdrDialogTextsTest, TheSwitchOperationAndMemoriesOfOtherStackTypes) {
  struct TCase {
    uint8_t stackType;
    bool bop;  // the first BOP choice switched on
    TTexts switchOperation;
    TTexts memories;
  };
  const TCase cases[] = {
      {TARNIS_STACK_PAIRER, true,
       {"Stack switch:", "Antenna number:", "1", "2", "3", "Connected antennas:", "Enable relay box bypass (AUX)",
        "Enable BOP"},
       {"T/R", "RX combination", "BOP", "TX combination", "BOP", "Memory 1:", "Memory 2:", "Memory 3:", "Memory 4:",
        "Load memory 1 at power up"}},
      {ORVEL_STACK_SELECTOR_HP_3ANT, false,
       {"Stack switch:", "Antenna number:", "1", "2", "3", "Connected antennas:"}, MEMORY_GRID_WITHOUT_AUX_OR_BOP},
      {QUENDA_V2_VERTICAL_ARRAY, false, {"Stack switch:"}, MEMORY_GRID_WITHOUT_AUX_OR_BOP},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stackType));
    configuration->SetStackType(c.stackType);
    if (c.bop) configuration->SetBopChoiceEnabled(0, true);
    OpenDialog();
    const std::vector<TPageTexts> pages = PagesOf(dialog->GetNotebook());
    ASSERT_GE(pages.size(), 4u);
    EXPECT_EQ(pages[0].texts, c.switchOperation);
    EXPECT_EQ(pages[3].texts, c.memories);
    CloseDialog();
  }
}

TEST_F(ZelDialogTextsTest, EveryPageOfTheDefaultRecord) {
  OpenDialog();
  dialog->BuildAllPages();
  TTexts outputs = {"Antenna switch:", "One out active only", "Allow external switch", "External switch on ACC",
                    "Relay board\njumper settings", "GND\n\n+", "Antenna port:"};
  // The default switch is wired on pins 1-11: its port and terminal names, the decoder's pin numbers.
  for (const char* port : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}) outputs.push_back(port);
  outputs.push_back("Terminal:");
  for (const char* terminal : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "GND"}) outputs.push_back(terminal);
  outputs.push_back("BD out pin:");
  for (const char* pin : {"20", "21", "22", "10", "23", "11", "24", "12", "25", "13", "18"}) outputs.push_back(pin);
  for (const char* text : {"Cable color:", "none", "split\nby FRQ", "external\nswitch"}) outputs.push_back(text);
  for (const char* band : {"160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m"})
    outputs.push_back(band);
  TTexts bandPlan = {"Use default band boundaries", "Band", "Lowest\nfrequency", "Split\nfrequency",
                     "Highest\nfrequency"};
  for (const char* band : {"160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m"})
    bandPlan.push_back(band);
  bandPlan.push_back("Frequencies are refered in kHz");
  ExpectPages(PagesOf(dialog->GetNotebook()),
              {{"Band data source",
                {"RIG (band data source):", "CAT parameters:", "RIG interface:", "Baud rate:", "CAT protocol:",
                 "Icom address:", "Autodetect address", "Stop polling, use auto information",
                 "Accept frequency from logging software (Icom only)",
                 "Get band data from ACC instead of CAT, if they are valid"}},
               {"CW & PTT",
                {"CW and PTT source:", "Disable CW and PTT output if frequency is out of band",
                 "Disable CW and PTT output if RIG is not connected to PC", "Hot switch protection time (ms):"}},
               {"Band plan", bandPlan},
               {"Outputs", outputs},
               {"Special",
                {"Disable any special function on the multifunctional output", "Enable split info output",
                 "Enable IC-PW1 control (ADX417 reduction is needed)", "Baud rate:", "Simulated Icom address:",
                 "Enable IC-2KL or IC-4KL control (ADX418 reduction is needed)",
                 "Enable the same band protection on multi stations (multilock)", "Number of stations:",
                 "Enable generation of pulse after band/output is changed", "Pulse polarity:", "Pulse length (ms):",
                 "Also generate pulse when frequency varies more than", "Enable Hercules/Ameritron control"}}});
}

// The polarity list offers its two captions in change pulse mode, and an
// out-of-range protection time shows its note.
TEST_F(ZelDialogTextsTest, TheSpecialPageInChangePulseModeAndTheProtectionTimeNote) {
  configuration->SetMultiOutMode(MULTI_CHANGE_PULSE_GENERATOR);
  configuration->SetHotSwitchProtTime(255);
  OpenDialog();
  dialog->BuildAllPages();
  auto* polarity = dynamic_cast<wxChoice*>(dialog->FindWindow(TAdvancedSettingsDialog_Zel::ID_COMBO_PULSE_POLARITY));
  ASSERT_NE(polarity, nullptr);
  EXPECT_EQ(Captions(polarity), (std::vector<wxString>{"Negative", "Positive"}));
  const std::vector<TPageTexts> pages = PagesOf(dialog->GetNotebook());
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ(pages[1].texts,
            (TTexts{"CW and PTT source:", "Disable CW and PTT output if frequency is out of band",
                    "Disable CW and PTT output if RIG is not connected to PC", "Hot switch protection time (ms):",
                    "outside 26-200, kept until changed"}));
}
