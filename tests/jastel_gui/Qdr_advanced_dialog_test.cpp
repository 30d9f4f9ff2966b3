// The stack switch's advanced settings dialog, driven through its controls as
// the user would, and the dialog controls it is built from.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/valtext.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Qdr_advanced_dialog.h"
#include "Qdr_device_page.h"
#include "advanced_dialog_fixture.h"
#include "gui_test_support.h"
#include "wx_modification_ui.h"

namespace {

using TDialog = TAdvancedSettingsDialog_Qdr;

// A real stack switch entry with its page on a main-window-like frame; the
// dialog under test edits `copy` and is shown without a modal loop.
class QdrAdvancedDialogTest
    : public AdvancedDialogFixture<TDevice_Qdr, TConfiguration_Qdr, TDialog> {
 protected:
  QdrAdvancedDialogTest() : AdvancedDialogFixture("Quadrix") {}
  // The fixture's own set-up has to run first, since the device, the panel and the window used
  // below come from it. The page is built on the panel, and the window is shown so that the
  // controls get real screen positions. Focus, the keyboard simulator and the layout checks all
  // depend on those positions.
  void SetUp() override {
    AdvancedDialogFixture::SetUp();
    page = device.CreateDevicePanel(panel);
    configuration = device.GetConfiguration_Qdr();
    window->Show();
  }

  // The dynamic_cast gives null when the id is missing or names a control of another kind.
  // EXPECT_NE records that as a non-fatal failure naming the id, and the test goes on.
  template <typename Control>
  Control* Find(int id) {
    auto* control = dynamic_cast<Control*>(dialog->FindWindow(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
  }
  wxCheckBox* Box(int id) { return Find<wxCheckBox>(id); }
  wxChoice* List(int id) { return Find<wxChoice>(id); }
  // Unlike Find, this records no failure of its own. Type checks the result itself with ASSERT_NE.
  TTextCtrl* Field(int id) { return dynamic_cast<TTextCtrl*>(dialog->FindWindow(id)); }
  // The ids are taken as consecutive, from firstId up to firstId + count - 1, so
  // Controls(ID_CHECK_ANTENNA_1, 8) gives the eight antenna boxes in order. An id with no window
  // adds a null entry.
  std::vector<wxWindow*> Controls(int firstId, int count) {
    std::vector<wxWindow*> controls;
    for (int id = firstId; id < firstId + count; ++id) controls.push_back(dialog->FindWindow(id));
    return controls;
  }

  // Brings each page, and each page of the info panel, on view in turn.
  void ForEachPage(const std::function<void(const wxString& name)>& visit) {
    TNotebook* book = dialog->GetNotebook();
    TNotebook* info = dialog->GetInfoNotebook();
    // The page counts as placed once it is shown on screen and wider than 1 pixel. YieldEvents
    // then lets the layout events that follow the switch run before the visitor looks at the page.
    auto onView = [](TNotebook* notebook, size_t p) {
      notebook->SetSelection(p);
      // GTK places a page when it comes on view.
      wxWindow* page = notebook->GetPage(p);
      EXPECT_TRUE(WaitFor([page] { return page->IsShownOnScreen() && page->GetSize().x > 1; }));
      YieldEvents();
    };
    for (size_t p = 0; p < book->GetPageCount(); ++p) {
      onView(book, p);
      if (book->GetPage(p) != info->GetParent()) {
        visit(book->GetPageText(p));
        continue;
      }
      for (size_t q = 0; q < info->GetPageCount(); ++q) {
        onView(info, q);
        visit(book->GetPageText(p) + " " + info->GetPageText(q));
      }
    }
  }

  // A click on a check box, which only an enabled, shown box takes.
  void Click(int id, bool checked) { ClickCheckBox(dialog, id, checked); }
  // The user's choice of the item with this caption.
  void Choose(int id, const wxString& caption) { ChooseInChoice(dialog, id, caption); }
  // The code is turned into the caption of its row in STACK_TYPE_LIST, so the stack type is picked
  // through the list as the user would pick it. The ASSERT_EQ leaves only this helper: the test is
  // marked failed but goes on.
  void ChooseStackType(uint8_t code) {
    Choose(TDialog::ID_COMBO_STACK_TYPE,
           TConstants_Qdr::STACK_TYPE_LIST[TConstants_Qdr::GetIndexOfThisStackType(code)].caption);
    ASSERT_EQ(copy.GetStackType(), code);
  }
  // Text arriving in the field at its end, each piece as the toolkit inserts it.
  void Type(int id, const std::vector<wxString>& pieces) {
    TTextCtrl* field = Field(id);
    ASSERT_NE(field, nullptr);
    for (const wxString& piece : pieces) {
      field->SetInsertionPointEnd();
      field->WriteText(piece);
    }
  }

  // The device panel built in SetUp; the OK test sends it a click on its Advanced button.
  TDevicePanel* page = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- antennas, AUX, BOP

TEST_F(QdrAdvancedDialogTest, AntennaBoxesKeepAtLeastTwoUsableAntennas) {
  // F1 and A1 are the first ids of two runs of consecutive boxes, so F1 + n is antenna box n + 1
  // and A1 + n is AUX box n + 1. Bit n of the antenna masks belongs to box n + 1.
  const int F1 = TDialog::ID_CHECK_ANTENNA_1, A1 = TDialog::ID_CHECK_ENABLE_AUX_ON_1;
  // In the state strings, '1' is an enabled box, '0' a greyed one and '-' a hidden one. The masks
  // give the copy's values after the clicks.
  struct TCase {
    uint8_t stackType;
    std::vector<std::pair<int, bool>> clicks;
    const char* antennaBoxes;  // states of boxes 1-8
    const char* auxBoxes;      // states of boxes 1-4
    uint8_t antennas, feed, aux;
  };
  // For example, with the 3-antenna HP kind, clearing box 3 leaves antennas 0x03, which is just
  // two. Boxes 1 and 2 are then greyed ("00") while box 3 stays enabled so it can be checked
  // again, and checking it restores "111" and 0x07.
  const TCase cases[] = {
      // Code 1 weighs each main-feed antenna 2, or 1 when it shares it with the subradio.
      {ORVEL_STACK_SELECTOR, {}, "111-----", "111-", 0x07, 0x07, 0x07},
      {ORVEL_STACK_SELECTOR, {{A1, false}, {A1 + 1, false}, {A1 + 2, false}}, "111-----", "111-", 0x07, 0x07, 0x00},
      {ORVEL_STACK_SELECTOR, {{F1 + 2, false}, {A1 + 1, false}, {A1 + 2, false}}, "101-----", "111-", 0x03, 0x03, 0x01},
      {ORVEL_STACK_SELECTOR, {{F1 + 2, false}, {A1 + 1, false}, {A1 + 2, false}, {F1, false}},
       "101-----", "101-", 0x03, 0x02, 0x01},
      // The other stacks count their antennas.
      {ORVEL_STACK_SELECTOR_HP_3ANT, {}, "111-----", "----", 0x07, 0x07, 0x00},
      {ORVEL_STACK_SELECTOR_HP_3ANT, {{F1 + 2, false}}, "001-----", "----", 0x03, 0x07, 0x00},
      {ORVEL_STACK_SELECTOR_HP_3ANT, {{F1 + 2, false}, {F1 + 2, true}}, "111-----", "----", 0x07, 0x07, 0x00},
      {ORVEL_STACK_SELECTOR_HP_2ANT, {}, "00------", "----", 0x03, 0x03, 0x00},
      {TARNIS_STACK_LEADER, {{F1 + 3, false}, {F1, false}}, "1001----", "----", 0x06, 0x0F, 0x00},
      // Switches may lose every antenna; vertical arrays have no antenna selection.
      {BASIC_FOUR_WAY_SELECTOR, {{F1, false}, {F1 + 1, false}, {F1 + 2, false}, {F1 + 3, false}},
       "1111----", "----", 0x00, 0x0F, 0x00},
      {QUENDA_R8_ANTENNA_SWITCH, {{F1 + 7, false}}, "11111111", "----", 0x7F, 0x00, 0x00},
      {TARNIS_FOUR_SQUARE, {}, "--------", "----", 0x00, 0x00, 0x00},
  };
  // One dialog serves every case in turn, so each case begins by choosing its stack type.
  OpenDialog();
  for (const TCase& c : cases) {
    // The trace names the stack type and the number of clicks, since several cases share a stack
    // type.
    SCOPED_TRACE(testing::Message() << "stack type " << int(c.stackType) << ", " << c.clicks.size() << " clicks");
    ChooseStackType(c.stackType);  // from the kind's defaults
    for (const auto& click : c.clicks) Click(click.first, click.second);
    EXPECT_EQ(States(Controls(F1, 8)), c.antennaBoxes);
    EXPECT_EQ(States(Controls(A1, 4)), c.auxBoxes);
    EXPECT_EQ(copy.GetEnabledAntennas(), c.antennas);
    // The main-feed mask is compared only for this kind; the feed values in the table for the
    // other kinds are not checked.
    if (c.stackType == ORVEL_STACK_SELECTOR) {
      EXPECT_EQ(copy.GetEnabledMainRadioFeed(), c.feed);
    }
    EXPECT_EQ(copy.GetEnabledAux(), c.aux);
    // The boxes show what the configuration holds.
    for (int n = 0; n < 8; ++n) {
      if (!Box(F1 + n)->IsShown()) continue;
      EXPECT_EQ(Box(F1 + n)->GetValue(), c.stackType == ORVEL_STACK_SELECTOR
                                             ? copy.IsEnabledMainRadioFeedOnAntenna(n)
                                             : copy.IsEnabledAntenna(n)) << "antenna " << n + 1;
    }
  }
}

// BOP entries are built on antennas 1+2 and 2+3, and memory 2 is pointed at BOP(2+3). Removing
// antenna 3's main feed must then drop the second entry, grey its box, and set every memory back
// to antennas 1+2.
TEST_F(QdrAdvancedDialogTest, ClearingTheMainFeedOfAntenna3RemovesItsBopAndResetsTheMemories) {
  OpenDialog();
  auto* antennaRow = wxStaticText::FindWindowByLabel("Enable main radio feed:", dialog);
  ASSERT_NE(antennaRow, nullptr);
  EXPECT_TRUE(antennaRow->IsShown());
  // The label names the pair of antennas the first BOP entry joins.
  EXPECT_EQ(Box(TDialog::ID_CHECK_ENABLE_BOP_1)->GetLabel(), "Enable BOP on antennas 1 and 2");
  Click(TDialog::ID_CHECK_ENABLE_BOP_1, true);
  Click(TDialog::ID_CHECK_ENABLE_BOP_2, true);
  ASSERT_EQ(copy.GetBopListLength(), 2);
  EXPECT_EQ(copy.GetBopList()[0], 0x23);
  EXPECT_EQ(copy.GetBopList()[1], 0x26);
  // GetMemory(1) is the second memory, matching the + 1 on the list id.
  Choose(TDialog::ID_COMBO_MEM_RX_1 + 1, "BOP(2+3)");
  EXPECT_EQ(copy.GetMemory(1).rx, 0x26);
  EXPECT_EQ(copy.GetMemory(1).bop_index, 0x11);

  Click(TDialog::ID_CHECK_ANTENNA_1 + 2, false);

  // The list shrinks to one entry, and the freed second slot is cleared to 0.
  EXPECT_EQ(copy.GetBopListLength(), 1);
  EXPECT_EQ(copy.GetBopList()[0], 0x23);
  EXPECT_EQ(copy.GetBopList()[1], 0);
  EXPECT_EQ(States(Controls(TDialog::ID_CHECK_ENABLE_BOP_1, 2)), "10");
  EXPECT_TRUE(Box(TDialog::ID_CHECK_ENABLE_BOP_1)->GetValue());
  EXPECT_FALSE(Box(TDialog::ID_CHECK_ENABLE_BOP_2)->GetValue());
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
    const t_status m = copy.GetMemory(i);
    EXPECT_EQ(m.aux, 0) << i;
    EXPECT_EQ(m.bop_index, 0) << i;
    // 0x03 is antennas 1 and 2, the "1+2" the lists show. No choice with antenna 3 or the BOP(2+3)
    // entry is left.
    EXPECT_EQ(m.rx, 0x03) << i;
    EXPECT_EQ(m.tx, 0x03) << i;
    EXPECT_EQ(Captions(List(TDialog::ID_COMBO_MEM_RX_1 + i)),
              (std::vector<wxString>{"1", "2", "1+2", "BOP(1+2)"})) << i;
    EXPECT_EQ(Selected(List(TDialog::ID_COMBO_MEM_RX_1 + i)), "1+2") << i;
  }
}

// For each kind, the memories' RX/TX BOP check-box columns and their two "BOP" headers are shown
// only in the last case, where the kind switches BOP apart and its BOP is on.
TEST_F(QdrAdvancedDialogTest, IndependentBopColumnsOnlyForKindsThatSwitchBopApart) {
  struct TCase {
    uint8_t stackType;
    std::vector<int> bopClicks;
    bool columns;
  };
  const TCase cases[] = {
      {TARNIS_STACK_PAIRER, {}, false},
      {TARNIS_STACK_LEADER, {}, false},  // offers no BOP entry
      {ORVEL_STACK_SELECTOR, {TDialog::ID_CHECK_ENABLE_BOP_1, TDialog::ID_CHECK_ENABLE_BOP_2}, false},
      {TARNIS_STACK_PAIRER_VELKO, {}, false},  // its BOP is an RX/TX choice
      {TARNIS_STACK_PAIRER, {TDialog::ID_CHECK_ENABLE_BOP_1}, true},
  };
  OpenDialog();
  const int RXB = TDialog::ID_CHECK_MEM_RX_BOP_1, TXB = TDialog::ID_CHECK_MEM_TX_BOP_1;
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "stack type " << int(c.stackType));
    ChooseStackType(c.stackType);
    for (int id : c.bopClicks) Click(id, true);
    // Kinds with one possible BOP entry show a single "Enable BOP" box instead of one label per
    // antenna pair.
    const bool oneChoice = TConstants_Qdr::FindStackType(c.stackType)->possible_bop_list_length == 1;
    if (oneChoice) {
      EXPECT_EQ(Box(TDialog::ID_CHECK_ENABLE_BOP_1)->GetLabel(), "Enable BOP");
    }
    for (wxWindow* box : Controls(RXB, 8)) EXPECT_EQ(box->IsShown(), c.columns);
    // The headers are counted among the siblings of the first RX BOP box, as shown windows
    // labelled "BOP": one over the RX column and one over the TX column.
    int headers = 0;
    for (wxWindow* child : Box(RXB)->GetParent()->GetChildren())
      if (child->GetLabel() == "BOP" && child->IsShown()) ++headers;
    EXPECT_EQ(headers, c.columns ? 2 : 0);
  }
  // Code 3 with its BOP on: memory 1 switches BOP with its RX, the TX follows.
  Click(RXB, true);
  const t_status m = copy.GetMemory(0);
  EXPECT_EQ(m.rx, 0x17);
  EXPECT_EQ(m.tx, 0x17);
  EXPECT_EQ(Selected(List(TDialog::ID_COMBO_MEM_RX_1)), "1+2+3");
  EXPECT_EQ(Selected(List(TDialog::ID_COMBO_MEM_TX_1)), "1+2+3");
  EXPECT_TRUE(Box(TXB)->GetValue());
  EXPECT_FALSE(Box(TXB)->IsEnabled());
}

// Once the four-way selector loses every antenna, the memory lists have nothing to offer. They
// must stay empty with no selection, and the memories hold no antenna (rx 0).
TEST_F(QdrAdvancedDialogTest, AnEmptyListIsLeftWithoutSelection) {
  OpenDialog();
  ChooseStackType(BASIC_FOUR_WAY_SELECTOR);
  for (int n = 0; n < 4; ++n) Click(TDialog::ID_CHECK_ANTENNA_1 + n, false);
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
    for (int id : {TDialog::ID_COMBO_MEM_RX_1 + i, TDialog::ID_COMBO_MEM_TX_1 + i}) {
      EXPECT_EQ(List(id)->GetCount(), 0u) << id;
      EXPECT_EQ(List(id)->GetSelection(), wxNOT_FOUND) << id;
    }
    EXPECT_EQ(copy.GetMemory(i).rx, 0) << i;
  }
  // Checking antenna 3 again makes "ANT3" the only choice, and it is selected in both the RX and
  // the TX list of every memory.
  Click(TDialog::ID_CHECK_ANTENNA_1 + 2, true);
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
    EXPECT_EQ(Captions(List(TDialog::ID_COMBO_MEM_RX_1 + i)), std::vector<wxString>{"ANT3"}) << i;
    EXPECT_EQ(Selected(List(TDialog::ID_COMBO_MEM_RX_1 + i)), "ANT3") << i;
    EXPECT_EQ(Selected(List(TDialog::ID_COMBO_MEM_TX_1 + i)), "ANT3") << i;
  }
}

// ---------------------------------------------------------------- buttons and memories

TEST_F(QdrAdvancedDialogTest, ButtonModesGreyWhatTheyDoNotUseAndKeepTheFlags) {
  // base and memory tell whether the mode uses the base buttons and the memory buttons.
  struct TCase {
    const char* mode;
    bool base, memory;
  };
  const TCase cases[] = {
      {"exclusive", true, false},
      {"toggle", true, false},
      {"memory", false, true},
      {"exclusive and memory (selected in operation)", true, true},
      {"toggle and memory (selected in operation)", true, true},
      {"buttons disabled", false, false},
  };
  OpenDialog();
  // The power-up box is checked first, so both memory flags start out true in the copy. The loop
  // then shows the mode greying the boxes without clearing those flags.
  Click(TDialog::ID_CHECK_MEMORY_MODE_AT_POWER_UP, true);
  ASSERT_TRUE(copy.IsAllowedMemoryModification());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.mode);
    Choose(TDialog::ID_COMBO_BUTTON_MODE, c.mode);
    // The two memory boxes are enabled and shown checked only when the mode uses both kinds of
    // button. The copy keeps both flags either way, so a later mode that uses both shows them
    // again.
    const bool both = c.base && c.memory;
    for (int id : {TDialog::ID_CHECK_MEMORY_MODE_AT_POWER_UP, TDialog::ID_CHECK_ALLOW_MODIFY_MEMORIES}) {
      EXPECT_EQ(Box(id)->IsEnabled(), both) << id;
      EXPECT_EQ(Box(id)->GetValue(), both) << id;
    }
    EXPECT_TRUE(copy.IsMemoryModeAtPowerUp());
    EXPECT_TRUE(copy.IsAllowedMemoryModification());
    EXPECT_TRUE(Box(TDialog::ID_CHECK_ENABLE_TR_SPLIT)->IsEnabled());
    // Each state string is four label fields plus one check box, five characters in all.
    const char* base = c.base ? "11111" : "00000";
    const char* memory = c.memory ? "11111" : "00000";
    EXPECT_EQ(States(Controls(TDialog::ID_TEXT_BASE_BUTTON_LABEL_1, 4)) +
                  States({dialog->FindWindow(TDialog::ID_CHECK_DISPLAY_TX_RX_SIMULTANEOUSLY)}),
              base);
    EXPECT_EQ(States(Controls(TDialog::ID_TEXT_MEM_BUTTON_LABEL_1, 4)) +
                  States({dialog->FindWindow(TDialog::ID_CHECK_GENER_MEM_DESCRIPTION)}),
              memory);
  }
}

// Without a split the TX list is greyed and follows the RX list: "1+3" is stored as tx 0x05, the
// bits of antennas 1 and 3.
TEST_F(QdrAdvancedDialogTest, WithoutTrSplitTheTxListMirrorsTheRxList) {
  OpenDialog();
  const int RX = TDialog::ID_COMBO_MEM_RX_1, TX = TDialog::ID_COMBO_MEM_TX_1;
  EXPECT_FALSE(List(TX)->IsEnabled());
  Choose(RX, "1+3");
  EXPECT_EQ(Selected(List(TX)), "1+3");
  EXPECT_EQ(copy.GetMemory(0).tx, 0x05);

  // With the split on, the TX list takes its own choice, and a later RX change leaves it alone.
  Click(TDialog::ID_CHECK_MEM_TR_SPLIT_1, true);
  EXPECT_TRUE(List(TX)->IsEnabled());
  Choose(TX, "2");
  EXPECT_EQ(copy.GetMemory(0).rx, 0x05);
  EXPECT_EQ(copy.GetMemory(0).tx, 0x02);
  Choose(RX, "1");
  EXPECT_EQ(Selected(List(TX)), "2") << "a split memory keeps its TX";

  // Turning the split off copies the RX choice ("1", 0x01) back into the TX.
  Click(TDialog::ID_CHECK_MEM_TR_SPLIT_1, false);
  EXPECT_FALSE(List(TX)->IsEnabled());
  EXPECT_EQ(Selected(List(TX)), "1");
  EXPECT_EQ(copy.GetMemory(0).tx, 0x01);
}

// The default memory 1 selects "1+2+3". Choosing AUX(2) takes antenna 2 out of its RX choices and
// out of its rx value, leaving "1+3" (0x05), and it clears the split box as well.
TEST_F(QdrAdvancedDialogTest, AMemorysAuxAntennaLeavesItsRxChoices) {
  OpenDialog();
  EXPECT_EQ(Captions(List(TDialog::ID_COMBO_MEM_AUX_1)),
            (std::vector<wxString>{"none", "AUX(1)", "AUX(2)", "AUX(3)"}));
  Click(TDialog::ID_CHECK_MEM_TR_SPLIT_1, true);
  Choose(TDialog::ID_COMBO_MEM_AUX_1, "AUX(2)");
  const t_status m = copy.GetMemory(0);
  EXPECT_EQ(m.aux, 0x02) << "choosing an AUX antenna ends the T/R split";
  EXPECT_EQ(m.rx, 0x05);
  EXPECT_FALSE(Box(TDialog::ID_CHECK_MEM_TR_SPLIT_1)->GetValue());
  EXPECT_EQ(Captions(List(TDialog::ID_COMBO_MEM_RX_1)), (std::vector<wxString>{"1", "3", "1+3"}));
  EXPECT_EQ(Selected(List(TDialog::ID_COMBO_MEM_RX_1)), "1+3");
}

// ---------------------------------------------------------------- texts and time

TEST_F(QdrAdvancedDialogTest, ButtonLabelsAreStoredCentredWithoutLeadingSpaces) {
  // The field shows the label without leading spaces, while the copy holds it centred. A paste
  // loses its trailing space in the field, but typed pieces keep it ("AB ").
  struct TCase {
    int id;
    std::vector<wxString> pieces;
    const char* field;
  };
  const TCase cases[] = {
      {TDialog::ID_TEXT_BASE_BUTTON_LABEL_1, {"  AB "}, "AB"},  // pasted at once
      {TDialog::ID_TEXT_BASE_BUTTON_LABEL_1 + 3, {" ", " ", "A", "B", " "}, "AB "},  // typed
      {TDialog::ID_TEXT_MEM_BUTTON_LABEL_1 + 1, {"  AB "}, "AB"},
  };
  OpenDialog();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.id);
    Field(c.id)->SetValue(wxString());
    Type(c.id, c.pieces);
    EXPECT_EQ(Field(c.id)->GetValue(), c.field);
    // The button number is the id's offset from the first id of its group, for example
    // BASE_BUTTON_LABEL_1 + 3 gives button 3. This works because the memory label ids lie above
    // the base ones.
    const int button = c.id >= TDialog::ID_TEXT_MEM_BUTTON_LABEL_1 ? c.id - TDialog::ID_TEXT_MEM_BUTTON_LABEL_1
                                                                   : c.id - TDialog::ID_TEXT_BASE_BUTTON_LABEL_1;
    const wxString stored = c.id >= TDialog::ID_TEXT_MEM_BUTTON_LABEL_1 ? copy.GetStrMemButtonLabel(button)
                                                                       : copy.GetStrBaseButtonLabel(button);
    EXPECT_EQ(stored, "  AB ");
  }
}

// SetValue is a change by the program and must leave the copy alone. The one typed "Z" must reach
// it, behind the "QX" already in the field.
TEST_F(QdrAdvancedDialogTest, ProgramChangesAreNotEditsTypingIs) {
  struct TCase {
    int id;
    std::function<wxString(const TConfiguration_Qdr&)> stored;
  };
  const TCase cases[] = {
      {TDialog::ID_TEXT_CALL_SIGN, [](const TConfiguration_Qdr& c) { return c.GetStrCallSign(); }},
      {TDialog::ID_TEXT_SWITCH_DESCRIPTION, [](const TConfiguration_Qdr& c) { return c.GetStrSwitchDescription(); }},
      {TDialog::ID_TEXT_MEM_DESCRIPTION_1 + 2, [](const TConfiguration_Qdr& c) { return c.GetStrMemDescription(2); }},
      {TDialog::ID_TEXT_BASE_BUTTON_LABEL_1 + 1, [](const TConfiguration_Qdr& c) { return c.GetStrBaseButtonLabel(1); }},
  };
  OpenDialog();
  Click(TDialog::ID_CHECK_GENER_MEM_DESCRIPTION, false);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.id);
    const wxString before = c.stored(copy);
    Field(c.id)->SetValue("QX");
    EXPECT_EQ(c.stored(copy), before);
    Type(c.id, {"Z"});
    // Labels and similar texts may be stored with leading spaces (centred), so these are trimmed
    // before the comparison.
    EXPECT_TRUE(c.stored(copy).Trim(false).StartsWith("QXZ")) << c.stored(copy);
  }
  // Both SetValue overloads of the spin control count as changes by the program, so the inhibit
  // time must not change.
  const uint16_t time = copy.GetInhibitTime();
  Find<TSpinCtrl>(TDialog::ID_SPIN_INHIBIT_TIME)->SetValue(150);
  Find<TSpinCtrl>(TDialog::ID_SPIN_INHIBIT_TIME)->SetValue("170");
  EXPECT_EQ(copy.GetInhibitTime(), time);
}

// Real key presses go through the focused call-sign field into the copy, where the call sign is
// padded with spaces to twelve characters.
TEST_F(QdrAdvancedDialogTest, TextsAreTypedOnTheKeyboardIntoTheCopy) {
  OpenDialog();
  // These selections bring the page holding the call-sign field on view, so that it can take the
  // focus.
  dialog->GetNotebook()->SetSelection(4);
  dialog->GetInfoNotebook()->SetSelection(0);
  TTextCtrl* callSign = Field(TDialog::ID_TEXT_CALL_SIGN);
  callSign->SetFocus();
  ASSERT_TRUE(WaitFor([callSign] { return callSign->HasFocus(); }));
  wxUIActionSimulator keyboard;
  keyboard.Text("ok1abc");
  EXPECT_TRUE(WaitFor([this] { return copy.GetStrCallSign() == "ok1abc      "; })) << copy.GetStrCallSign();
  // Twelve characters at most, and a space never stands at the twelfth place.
  keyboard.Text("defgh jk");
  EXPECT_TRUE(WaitFor([this] { return copy.GetStrCallSign() == "ok1abcdefghj"; })) << copy.GetStrCallSign();
  EXPECT_EQ(callSign->GetValue(), "ok1abcdefghj");
}

// The range is 26 to 200. A typed 300 lies outside it and is taken in only when OK is pressed,
// stored as 200. The dialog then hides, since it was shown without a modal loop.
TEST_F(QdrAdvancedDialogTest, ATimeAboveTheRangeIsStoredAsTheMaximumOnOk) {
  OpenDialog();
  dialog->GetNotebook()->SetSelection(1);
  auto* spin = Find<TSpinCtrl>(TDialog::ID_SPIN_INHIBIT_TIME);
  EXPECT_EQ(spin->GetMin(), 26);
  EXPECT_EQ(spin->GetMax(), 200);
  spin->SetFocus();
  ASSERT_TRUE(WaitFor([spin] { return spin->HasFocus(); }));
  // Selecting everything makes the typed text replace the old value instead of joining it.
  spin->SetSelection(-1, -1);
  wxUIActionSimulator keyboard;
  keyboard.Text("300");
  ASSERT_TRUE(WaitFor([spin] { return spin->GetTextValue() == "300"; })) << spin->GetTextValue();
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  ok.SetEventObject(dialog->FindWindow(wxID_OK));
  dialog->FindWindow(wxID_OK)->ProcessWindowEvent(ok);
  EXPECT_EQ(copy.GetInhibitTime(), 200);
  EXPECT_FALSE(dialog->IsShown());
}

// ---------------------------------------------------------------- every stack type

TEST_F(QdrAdvancedDialogTest, EveryStackTypeShowsAConsistentDialog) {
  const std::vector<wxString> three = {"1", "2", "3", "1+2", "1+3", "2+3", "1+2+3"};
  const std::vector<wxString> two = {"1", "2", "1+2"};
  const std::vector<wxString> four = {"1", "2", "3", "4", "1+2", "1+3", "1+4", "2+3",
                                      "2+4", "3+4", "1+2+3", "1+2+4", "1+3+4", "2+3+4", "1+2+3+4"};
  // The cases must follow the rows of STACK_TYPE_LIST in order, which the ASSERT_EQ in the loop
  // enforces.
  struct TCase {
    uint8_t stackType;
    std::vector<wxString> rxChoices;  // of memory 1
    const char* memory1;
    const char* memory4;
  };
  const TCase cases[] = {
      {ORVEL_STACK_SELECTOR, three, "1+2+3", "1+2+3"},
      {ORVEL_STACK_SELECTOR_HP_3ANT, three, "1+2+3", "1+2+3"},
      {ORVEL_STACK_SELECTOR_HP_2ANT, two, "1+2", "1+2"},
      {QUENDA_Q4_FOUR_SQUARE, {"NW", "NE", "SE", "SW"}, "NW", "SW"},
      {QUENDA_S3_STACK, three, "1+2+3", "1+2+3"},
      {QUENDA_S2_STACK, two, "1+2", "1+2"},
      {QUENDA_V2_VERTICAL_ARRAY, {"DIR1", "DIR2", "BROADSIDE"}, "DIR1", "BROADSIDE"},
      {QUENDA_R8_ANTENNA_SWITCH, {"1", "2", "3", "4", "5", "6", "7", "8"}, "5", "8"},
      {TARNIS_STACK_LEADER, four, "1+2+3+4", "1+2+3+4"},
      {TARNIS_STACK_PAIRER, three, "1+2+3", "1+2+3"},
      {TARNIS_STACK_PAIRER_VELKO, {"1", "2", "1+2", "BOP(1+2)"}, "1+2", "1+2"},
      {TARNIS_FOUR_SQUARE, {"NE", "SE", "SW", "NW", "OMNI"}, "NE", "NW"},
      {TARNIS_TRIANGLE_VERTICAL_ARRAY, {"1", "2", "3"}, "1", "3"},
      {TARNIS_DOUBLE_VERTICAL_ARRAY, {"1", "2", "BROADSIDE"}, "1", "BROADSIDE"},
      {MIRAST_STACK_DESIGN, four, "1+2+3+4", "1+2+3+4"},
      {SORVIK_STACK, four, "1+2+3+4", "1+2+3+4"},
      {BASIC_FOUR_WAY_SELECTOR, {"ANT1", "ANT2", "ANT3", "ANT4"}, "ANT1", "ANT4"},
  };
  OpenDialog();
  const wxSize size = dialog->GetSize();
  size_t rows = 0;
  while (TConstants_Qdr::STACK_TYPE_LIST[rows].caption) ++rows;
  ASSERT_EQ(std::size(cases), rows);
  wxChoice* stackTypes = List(TDialog::ID_COMBO_STACK_TYPE);
  ASSERT_EQ(stackTypes->GetCount(), rows);

  for (size_t r = 0; r < rows; ++r) {
    const TStackTypeItem& row = TConstants_Qdr::STACK_TYPE_LIST[r];
    const TCase& c = cases[r];
    SCOPED_TRACE(row.caption);
    ASSERT_EQ(c.stackType, row.stack_type);
    Choose(TDialog::ID_COMBO_STACK_TYPE, row.caption);
    EXPECT_EQ(stackTypes->GetSelection(), static_cast<int>(r));

    EXPECT_EQ(Captions(List(TDialog::ID_COMBO_MEM_RX_1)), c.rxChoices);
    EXPECT_EQ(Selected(List(TDialog::ID_COMBO_MEM_RX_1)), c.memory1);
    EXPECT_EQ(Selected(List(TDialog::ID_COMBO_MEM_RX_1 + 3)), c.memory4);
    for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
      const t_status m = copy.GetMemory(i);
      // Each list must match the copy's choices for that memory, in caption and client data item
      // by item, and select the copy's filtered index.
      const TRxTxChoices choices = copy.GetMemRxTxChoices(m);
      for (int id : {TDialog::ID_COMBO_MEM_RX_1 + i, TDialog::ID_COMBO_MEM_TX_1 + i}) {
        wxChoice* list = List(id);
        ASSERT_EQ(list->GetCount(), choices.size()) << id;
        for (unsigned k = 0; k < list->GetCount(); ++k) {
          EXPECT_EQ(list->GetString(k), choices[k].caption) << id;
          EXPECT_EQ(list->GetClientData(k), choices[k].item) << id;
        }
      }
      EXPECT_EQ(List(TDialog::ID_COMBO_MEM_RX_1 + i)->GetSelection(), copy.GetFilteredIndexOfMemRx(m)) << i;
      EXPECT_EQ(List(TDialog::ID_COMBO_MEM_TX_1 + i)->GetSelection(), copy.GetFilteredIndexOfMemTx(m)) << i;
      EXPECT_FALSE(List(TDialog::ID_COMBO_MEM_TX_1 + i)->IsEnabled()) << i;
      // The AUX list is shown only where the kind can feed the subradio from an AUX antenna.
      // Memories start with "none".
      EXPECT_EQ(List(TDialog::ID_COMBO_MEM_AUX_1 + i)->IsShown(), copy.IsPossibleSubradioFeedAux()) << i;
      EXPECT_EQ(Selected(List(TDialog::ID_COMBO_MEM_AUX_1 + i)), "none") << i;
    }
    // Bit n of possible_antennas shows box n + 1, so a row with 0x07 shows boxes 1 to 3 only.
    for (int n = 0; n < 8; ++n)
      EXPECT_EQ(Box(TDialog::ID_CHECK_ANTENNA_1 + n)->IsShown(), ((row.possible_antennas >> n) & 1) != 0) << n;
    EXPECT_EQ(Box(TDialog::ID_CHECK_ENABLE_AUX)->IsShown(), copy.IsPossibleBypassAux());
    // The first hidden BOP box is at index possible_bop_list_length. With a length of 1 the states
    // read "1-" or "0-" and '-' is found at 1; with a length of 2 no '-' is found, which npos
    // stands for.
    EXPECT_EQ(States(Controls(TDialog::ID_CHECK_ENABLE_BOP_1, 2)).find('-'),
              row.possible_bop_list_length == 2 ? std::string::npos : size_t(row.possible_bop_list_length));
    EXPECT_EQ(List(TDialog::ID_COMBO_BUTTON_MODE)->GetSelection(), copy.GetIndexOfButtonMode());
    EXPECT_EQ(Field(TDialog::ID_TEXT_SWITCH_DESCRIPTION)->GetValue(), wxString(row.default_switch_description));
    EXPECT_EQ(Field(TDialog::ID_TEXT_BASE_BUTTON_LABEL_1)->GetValue(), copy.GetStripedStrBaseButtonLabel(0));
    EXPECT_EQ(Find<TSpinCtrl>(TDialog::ID_SPIN_INHIBIT_TIME)->GetValue(), row.default_inhibit_time);

    // Whatever the kind shows fits the dialog as it is, on every page.
    EXPECT_EQ(dialog->GetSize(), size);
    // Each kind is checked on every page, since controls that a kind shows may lie on any of them.
    ForEachPage([&](const wxString& page) {
      wxArrayString faults;
      CheckLayout(dialog->GetNotebook(), faults);
      EXPECT_TRUE(faults.empty()) << page << ":\n" << wxJoin(faults, '\n');
    });
    // Back to the first page, so that the next kind starts from the same view.
    dialog->GetNotebook()->SetSelection(0);
  }
}

// Pictures of every page, then of the kinds with the widest rows. Spaces and slashes in page names
// become underscores in the file names.
TEST_F(QdrAdvancedDialogTest, ScreenshotsOfEveryPage) {
  OpenDialog();
  TNotebook* book = dialog->GetNotebook();
  auto save = [this](const wxString& name) {
    wxString file = "jastel_Quadrix_advanced_" + name;
    file.Replace(" ", "_");
    file.Replace("/", "_");
    EXPECT_TRUE(SaveScreenshot(dialog, file)) << name;
  };
  ForEachPage(save);
  // The widest rows: eight antennas, and the memories with their BOP columns.
  ChooseStackType(QUENDA_R8_ANTENNA_SWITCH);
  book->SetSelection(0);
  save("Switch operation R8");
  ChooseStackType(TARNIS_STACK_PAIRER);
  Click(TDialog::ID_CHECK_ENABLE_AUX, true);
  Click(TDialog::ID_CHECK_ENABLE_BOP_1, true);
  save("Switch operation Pairer");
  // Page 3 shows the memories with the BOP columns that the Pairer just turned on.
  book->SetSelection(3);
  save("Memories Pairer");
}

// Bytes outside ASCII that were stored before the dialog opened must pass validation and come back
// unchanged. Only a field the user edited is validated.
TEST_F(QdrAdvancedDialogTest, StoredTextsTheUserNeverTouchedDoNotHoldUpOk) {
  // Texts from a device or a file may hold any byte.
  const uint8_t callSign[CALL_SIGN_LENGTH] = {'O', 'K', '1', 0xE9, 'X', ' ',
                                              ' ', ' ', ' ', ' ', ' ', ' '};
  uint8_t description[SWITCH_DESCRIPTION_LENGTH];
  std::fill(std::begin(description), std::end(description), uint8_t(' '));
  description[0] = 0xFF;
  description[1] = 0x80;
  configuration->SetCallSign(callSign);
  configuration->SetSwitchDescription(description);
  // The dialog is opened only after the configuration holds these bytes, so that it starts from
  // them.
  OpenDialog();
  EXPECT_TRUE(dialog->Validate());
  EXPECT_TRUE(dialog->TransferDataFromWindow());
  EXPECT_TRUE(std::equal(std::begin(callSign), std::end(callSign),
                         reinterpret_cast<const uint8_t*>(copy.GetCallSign())));

  // Typing is still held to ASCII, and a text the user edited is checked.
  TTextCtrl* field = Field(TDialog::ID_TEXT_CALL_SIGN);
  ASSERT_NE(field, nullptr);
  auto* validator = dynamic_cast<wxTextValidator*>(field->GetValidator());
  ASSERT_NE(validator, nullptr);
  EXPECT_TRUE(validator->HasFlag(wxFILTER_ASCII));
  field->SetInsertionPointEnd();
  field->WriteText("Y");
  // WriteText alone may leave the field looking untouched to the validator, so it is marked as
  // typing would mark it.
  field->MarkDirty();  // as the user's typing marks it
  bool accepted = true;
  // An empty text with whole false accepts any message under this title. The box is answered with
  // OK, and Validate must report failure.
  wxTEST_DIALOG(accepted = dialog->Validate(), ExpectMessage("Validation conflict", "", false));
  EXPECT_FALSE(accepted);
}

// ---------------------------------------------------------------- the round through the page

template <>
class wxExpectModal<TAdvancedSettingsDialog_Qdr> : public ExpectAdvancedDialog<TAdvancedSettingsDialog_Qdr, false> {
 public:
  using ExpectAdvancedDialog::ExpectAdvancedDialog;
};

namespace {

// Edits in the dialog as the user makes them: another stack type and a call sign.
void EditStackTypeAndCallSign(TAdvancedSettingsDialog_Qdr* dialog) {
  // SetSelection raises no event, so the wxEVT_CHOICE that a user's pick would send is processed
  // by hand. WriteText then appends "OK1NEW" at the end of the call sign.
  auto* list = dynamic_cast<wxChoice*>(dialog->FindWindow(TDialog::ID_COMBO_STACK_TYPE));
  list->SetSelection(list->FindString("Quenda Switch Box R8"));
  wxCommandEvent choice(wxEVT_CHOICE, TDialog::ID_COMBO_STACK_TYPE);
  choice.SetEventObject(list);
  list->ProcessWindowEvent(choice);
  auto* callSign = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(TDialog::ID_TEXT_CALL_SIGN));
  callSign->SetInsertionPointEnd();
  callSign->WriteText("OK1NEW");
}

}  // namespace

// After Cancel, the device keeps its stack type, its call sign (padded to twelve), its just-read
// mark, and the status line that mark gives.
TEST_F(QdrAdvancedDialogTest, CancelLeavesTheDevicesConfigurationAndStatusLine) {
  configuration->SetCallSign(wxString("OK1OLD"));
  configuration->SetJustRead();
  device.UpdateControls();
  ASSERT_EQ(window->GetStatusBar()->GetStatusText(1), "Configuration read from the device");
  wxTEST_DIALOG(device.PopUpAdvancedSettingsDialog(window),
                wxExpectModal<TAdvancedSettingsDialog_Qdr>(EditStackTypeAndCallSign, wxID_CANCEL));
  EXPECT_EQ(configuration->GetStackType(), ORVEL_STACK_SELECTOR);
  EXPECT_EQ(configuration->GetStrCallSign(), "OK1OLD      ");
  EXPECT_TRUE(configuration->IsJustRead());
  EXPECT_EQ(window->GetStatusBar()->GetStatusText(1), "Configuration read from the device");
}

// The dialog is reached through the page's Advanced button. OK must move the copy into the
// configuration, clear the just-read mark and its status line, and update the summary on the page.
TEST_F(QdrAdvancedDialogTest, OkTakesTheCopyAndClearsTheStatusLine) {
  configuration->SetJustRead();
  device.UpdateControls();
  wxCommandEvent click(wxEVT_BUTTON, TDevicePanel_Qdr::ID_BUTTON_ADVANCED);
  click.SetEventObject(page->FindWindow(TDevicePanel_Qdr::ID_BUTTON_ADVANCED));
  wxTEST_DIALOG(page->GetEventHandler()->ProcessEvent(click),
                wxExpectModal<TAdvancedSettingsDialog_Qdr>(EditStackTypeAndCallSign, wxID_OK));
  EXPECT_EQ(configuration->GetStackType(), QUENDA_R8_ANTENNA_SWITCH);
  EXPECT_EQ(configuration->GetStrCallSign(), "OK1NEW      ");
  EXPECT_FALSE(configuration->IsJustRead());
  EXPECT_EQ(window->GetStatusBar()->GetStatusText(1), "");
  auto* summary = dynamic_cast<TDevicePanel_Qdr*>(page)->GetSummaryControl();
  EXPECT_TRUE(summary->GetValue().StartsWith("Stack type: Quenda Switch Box R8\n"));
}

// ---------------------------------------------------------------- the controls

namespace {

// A frame with one control of each kind and a count of the text events that
// reach their parent.
class DialogControlsTest : public ::testing::Test {
 protected:
  // Ids 100 and 101 key the counts in heard. The spin control runs from 0 to 200 and starts at 25.
  // The frame must be on screen before focus and simulated keys can work.
  void SetUp() override {
    window = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(40, 40), wxSize(400, 300));
    panel = new wxPanel(window);
    text = new TTextCtrl(panel, 100, wxString(), wxPoint(10, 10), wxSize(150, -1));
    spin = new TSpinCtrl(panel, 101, wxString(), wxPoint(10, 60), wxDefaultSize, wxSP_ARROW_KEYS, 0, 200, 25, 0);
    panel->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) { ++heard[event.GetId()]; });
    window->Show();
    ASSERT_TRUE(WaitFor([this] { return spin->IsShownOnScreen(); }));
  }
  // Destroy only schedules the deletion; YieldEvents carries it out before the next test.
  void TearDown() override {
    window->Destroy();
    YieldEvents();
  }
  wxFrame* window = nullptr;
  wxPanel* panel = nullptr;
  TTextCtrl* text = nullptr;
  TSpinCtrl* spin = nullptr;
  std::map<int, int> heard;
};

}  // namespace

// Both SetValue forms leave the parent's count at 0. One typed character changes the value and
// raises exactly one event.
TEST_F(DialogControlsTest, SetValueRaisesNoEventAtTheParentTypingDoes) {
  text->SetValue("set");
  spin->SetValue(120);
  spin->SetValue("130");
  YieldEvents();
  EXPECT_EQ(heard[100], 0);
  EXPECT_EQ(heard[101], 0);
  EXPECT_EQ(text->GetValue(), "set");
  EXPECT_EQ(spin->GetValue(), 130);

  text->SetFocus();
  ASSERT_TRUE(WaitFor([this] { return text->HasFocus(); }));
  text->SetInsertionPointEnd();
  wxUIActionSimulator keyboard;
  keyboard.Char('x');
  // The text and its event change together.
  EXPECT_TRUE(WaitFor([this] { return text->GetValue() == "setx"; }));
  EXPECT_EQ(heard[100], 1);
}

// Each case starts from SetValue, which raises no event, and the count is reset so that only the
// arrow's event is counted.
TEST_F(DialogControlsTest, ASteppedSpinMovesToTheNextMultipleOfTheStep) {
  struct TCase {
    int start;
    bool up;
    int expected;
  };
  // From 25, up ends at 30 and down at 10. At the ends of the 0-200 range, 195 up stops at 200 and
  // 5 down at 0.
  const TCase cases[] = {{25, true, 30}, {25, false, 10}, {195, true, 200}, {5, false, 0}, {40, true, 50}};
  spin->SetStep(10);
  // The arrows worked from the keyboard: where the theme draws the arrow
  // buttons does not matter.
  spin->SetFocus();
  ASSERT_TRUE(WaitFor([this] { return spin->HasFocus(); }));
  wxUIActionSimulator keyboard;
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << (c.up ? " up" : " down"));
    spin->SetValue(c.start);
    heard[101] = 0;
    keyboard.Char(c.up ? WXK_UP : WXK_DOWN);
    // The toolkit's step and the correction to the multiple come in one go.
    EXPECT_TRUE(WaitFor([&] { return heard[101] >= 1; })) << "the parent hears of an arrow";
    EXPECT_EQ(spin->GetValue(), c.expected);
  }
}

// 35 lies a whole step from 25, as an arrow would. The value must still stay as typed rather than
// be snapped to 30.
TEST_F(DialogControlsTest, ATypedValueAStepAwayStaysAsTyped) {
  spin->SetStep(10);
  spin->SetValue(25);
  spin->SetFocus();
  ASSERT_TRUE(WaitFor([this] { return spin->HasFocus(); }));
  spin->SetSelection(-1, -1);
  wxUIActionSimulator keyboard;
  keyboard.Text("35");
  keyboard.Char(WXK_RETURN);
  // An arrow would be snapped in the same handler that takes the new value.
  EXPECT_TRUE(WaitFor([this] { return spin->GetValue() != 25; }));
  // The extra turn of the loop lets any late snapping show before the value is checked.
  YieldEvents();
  EXPECT_EQ(spin->GetValue(), 35) << "taken for an arrow and snapped";
}

// A step of 0 means no step: the increment goes back to 1.
TEST_F(DialogControlsTest, WithoutAStepTheArrowsMoveByOneAgain) {
  spin->SetStep(10);
  EXPECT_EQ(spin->GetIncrement(), 10);
  spin->SetStep(0);
  EXPECT_EQ(spin->GetStep(), 0);
  EXPECT_EQ(spin->GetIncrement(), 1);
}

// Also checks the names the controls report, and that the notebook's best width holds its tab's
// label.
TEST_F(DialogControlsTest, NotebookPagesTakeThePlainBackground) {
  auto* book = new TNotebook(panel, wxID_ANY, wxPoint(10, 120), wxSize(300, 120));
  auto* first = new wxPanel(book);
  EXPECT_TRUE(book->AddPage(first, "First", true));
  EXPECT_EQ(book->GetName(), "notebook");
  EXPECT_EQ(text->GetName(), "text");
  EXPECT_EQ(spin->GetName(), "wxSpinCtrl");
  // Plain means close to the window's own colour, not a white page.
  const wxColour plain = window->GetBackgroundColour();
  for (wxWindow* part : {static_cast<wxWindow*>(book), static_cast<wxWindow*>(first)}) {
    const wxColour colour = part->GetBackgroundColour();
    EXPECT_NEAR(colour.Red(), plain.Red(), 16) << colour.GetAsString();
    EXPECT_NEAR(colour.Green(), plain.Green(), 16) << colour.GetAsString();
    EXPECT_NEAR(colour.Blue(), plain.Blue(), 16) << colour.GetAsString();
  }
  EXPECT_GE(book->GetBestSize().x, book->GetTextExtent("First").x);
}
