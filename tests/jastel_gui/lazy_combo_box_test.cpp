// The drop-down list that hands its rows to the toolkit after the first paint:
// before and after, it answers as a plain read-only list with the same rows.
#include <wx/frame.h>

#include "Qdr_const.h"
#include "Zel_const.h"
#include "gui_test_support.h"
#include "lazy_combo_box.h"
#include "serial_port.h"

namespace {

// Five rows that both lists are given in the same order.
const char* const CAPTIONS[] = {"None", "Icom IC-756 ProIII", "PC (LPT port) or Yaesu BAND DATA",
                                "Ten-Tec ORION II", "Kenwood TS-590"};
constexpr unsigned ROWS = sizeof(CAPTIONS) / sizeof(CAPTIONS[0]);
// Only the addresses are used: each row's client data is a distinct pointer that can be compared
// with what the list returns.
int rowTags[ROWS];

class LazyComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The frame is never shown, so nothing has been painted; the lazy list can only fill itself at
    // idle time or when the test forces it.
    window = new wxFrame(nullptr, wxID_ANY, "lazy list");
    wxArrayString captions;
    std::vector<void*> data;
    // The plain list receives the same captions and client data one row at a time, and serves as
    // the reference for every comparison.
    plain = new wxComboBox(window, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                           nullptr, wxCB_READONLY);
    for (unsigned i = 0; i < ROWS; ++i) {
      captions.Add(CAPTIONS[i]);
      data.push_back(&rowTags[i]);
      plain->Append(CAPTIONS[i], &rowTags[i]);
    }
    lazy = new TLazyComboBox(window, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCB_READONLY);
    lazy->SetRows(captions, data);
  }
  void TearDown() override { window->Destroy(); }

  // Rows the toolkit itself holds, bypassing the list's own answers.
  unsigned ToolkitRows() const { return lazy->wxComboBox::GetCount(); }

  // Every question a caller may ask gets the plain list's answer.
  void ExpectSameAnswersAsPlainList() {
    // ASSERT stops the test here so the loop below never reads a row the lazy list does not have.
    ASSERT_EQ(lazy->GetCount(), ROWS);
    for (unsigned i = 0; i < ROWS; ++i) {
      EXPECT_EQ(lazy->GetString(i), CAPTIONS[i]) << i;
      EXPECT_EQ(lazy->GetClientData(i), &rowTags[i]) << i;
      EXPECT_EQ(lazy->FindString(CAPTIONS[i], true), static_cast<int>(i)) << i;
    }
    EXPECT_EQ(lazy->FindString("Yaesu FT-1000", true), wxNOT_FOUND);
    EXPECT_EQ(lazy->GetSelection(), plain->GetSelection());
    EXPECT_EQ(lazy->GetStringSelection(), plain->GetStringSelection());
    EXPECT_EQ(lazy->GetValue(), plain->GetValue());
    // Both cached best sizes are thrown away so that the comparison measures the rows as they are
    // now.
    lazy->InvalidateBestSize();
    plain->InvalidateBestSize();
    EXPECT_EQ(lazy->GetBestSize(), plain->GetBestSize());
  }

  // Gives both lists `font` and the rows `captions`, and expects the same best
  // size from the lazy list as from the plain one: before and after the toolkit
  // holds its rows.
  void ExpectThePlainListsSize(const wxFont& font, const wxArrayString& captions) {
    plain->SetFont(font);
    lazy->SetFont(font);
    plain->Set(captions);
    // An empty data vector gives rows without client data.
    lazy->SetRows(captions, std::vector<void*>());
    // A list with no rows already counts as filled; any other list must still be keeping its rows
    // only in its own copy.
    EXPECT_EQ(lazy->IsFilled(), captions.empty());
    plain->InvalidateBestSize();
    lazy->InvalidateBestSize();
    EXPECT_EQ(lazy->GetBestSize(), plain->GetBestSize()) << "rows only in the lazy list's copy";
    // Forces the rows into the toolkit, so the same size is checked a second time with the other
    // source of rows.
    lazy->FillNow();
    lazy->InvalidateBestSize();
    EXPECT_EQ(lazy->GetBestSize(), plain->GetBestSize()) << "rows in the toolkit";
  }

  wxFrame* window = nullptr;
  wxComboBox* plain = nullptr;
  TLazyComboBox* lazy = nullptr;
};

template <typename Choices>
wxArrayString CaptionsOf(const Choices& choices) {
  wxArrayString captions;
  for (const auto& choice : choices) captions.Add(choice.caption);
  return captions;
}

// Walks a table up to its terminating row whose caption is null; a table without that row would be
// read past its end.
template <typename Item>
wxArrayString TableCaptions(const Item* table) {
  wxArrayString captions;
  for (const Item* row = table; row->caption != nullptr; ++row) captions.Add(row->caption);
  return captions;
}

// The texts are decoded as UTF-8, so the non-ASCII captions below do not depend on the locale.
wxArrayString Rows(std::initializer_list<const char*> utf8Texts) {
  wxArrayString captions;
  for (const char* text : utf8Texts) captions.Add(wxString::FromUTF8(text));
  return captions;
}

struct TRowSet {
  std::string name;
  wxArrayString captions;
};

// The rows of every list the configurator fills, then texts that a font lays
// out awkwardly.
std::vector<TRowSet> EveryListAndAwkwardTexts() {
  std::vector<TRowSet> sets;
  wxArrayString ports;
  // One label per port number, from 0 up to PORT_COUNT − 1.
  for (int i = 0; i < TMainFrame::PORT_COUNT; ++i) ports.Add(TPort(i).GetLabel());
  sets.push_back({"ports", ports});
  sets.push_back({"rig types", CaptionsOf(TConstants_Zel::BuildRigTypeChoices())});
  sets.push_back({"CAT rig types", CaptionsOf(TConstants_Zel::BuildCatRigTypeChoices())});
  // std::to_string of a bool gives "0" or "1", so the two sets are named "CW and PTT sources 0"
  // and "CW and PTT sources 1".
  for (bool respectCts : {false, true})
    sets.push_back({"CW and PTT sources " + std::to_string(respectCts),
                    CaptionsOf(TConstants_Zel::BuildCwPttSourceChoices(respectCts))});
  sets.push_back({"antenna switches", CaptionsOf(TConstants_Zel::BuildAntennaSwitchTypeChoices())});
  sets.push_back({"PW1 baud rates", CaptionsOf(TConstants_Zel::BuildIcomPw1BaudRateChoices())});
  sets.push_back({"group sizes", CaptionsOf(TConstants_Zel::BuildProtGroupSizeChoices())});
  sets.push_back({"pulse intervals", CaptionsOf(TConstants_Zel::BuildPulseFreqIntervalChoices())});
  // Every fifth rig with a CAT link: the lists that follow the rig differ from rig to rig.
  const TRigTypeChoices catRigs = TConstants_Zel::BuildCatRigTypeChoices();
  // Rows 0, 5, 10 and so on; with 12 rigs, for example, rows 0, 5 and 10 are used.
  for (size_t row = 0; row < catRigs.size(); row += 5) {
    const TRigTypeItem& rig = *catRigs[row].item;
    const std::string name(catRigs[row].caption.utf8_str());
    sets.push_back({"baud rates of " + name,
                    CaptionsOf(TConstants_Zel::BuildCatBaudRateChoices(rig.rig_type))});
    sets.push_back({"protocols of " + name,
                    CaptionsOf(TConstants_Zel::BuildCatProtocolChoices(rig.rig_type))});
    sets.push_back({"interfaces of " + name,
                    CaptionsOf(TConstants_Zel::BuildFullRigInterfaceChoices(rig.rig_type))});
  }
  sets.push_back({"stack switches", TableCaptions(TConstants_Qdr::STACK_TYPE_LIST)});
  sets.push_back({"button modes", TableCaptions(TConstants_Qdr::BUTTON_MODE_LIST)});
  sets.push_back({"AUX outputs", CaptionsOf(TConstants_Qdr::BuildAuxChoices(0x0F))});
  const uint8_t bopList[] = {0x01, 0x03, 0x0F, 0x06};
  // One RX/TX list for each stack kind in the table, all built with the same remaining arguments.
  for (const TStackTypeItem* kind = TConstants_Qdr::STACK_TYPE_LIST; kind->caption; ++kind)
    sets.push_back({std::string("RX/TX of ") + kind->caption,
                    CaptionsOf(TConstants_Qdr::BuildRxTxChoices(kind->stack_type, true, 0xFF, 0,
                                                                4, bopList, false))});
  // The only set allowed to be empty; the check in the test below enforces that.
  sets.push_back({"no rows", wxArrayString()});
  sets.push_back({"one empty row", Rows({""})});
  sets.push_back({"empty rows around a short one", Rows({"", "A", ""})});
  sets.push_back({"non-ASCII", Rows({"Žluťoučký kůň úpěl ďábelské ódy", "Größe", "Антенна 1",
                                     "e\xcc\x81te\xcc\x81"})});
  sets.push_back({"wide glyphs", Rows({"日本語のアンテナ切替器", "전환기", "COM1", "📡"})});
  sets.push_back({"right to left", Rows({"אנטנה 2", "هوائي", "Beam"})});
  sets.push_back({"tabs", Rows({"Rig\tIC-756", "\tleading", "trailing\t", "a\t\tb"})});
  sets.push_back({"trailing space", Rows({"Kenwood TS-590 ", "Kenwood TS-590"})});
  sets.push_back({"only spaces", Rows({"   ", " "})});
  return sets;
}

}  // namespace

TEST_F(LazyComboBoxTest, TakesThePlainListsWidthForEveryListAndFont) {
  const wxFont normal = plain->GetFont();
  wxFont bold = normal;
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  wxFont larger = normal;
  // For example, a size of 10 points becomes 16 and a size of 9 becomes 14, because 27 / 2 is 13
  // in integer arithmetic.
  larger.SetPointSize(normal.GetPointSize() * 3 / 2 + 1);
  wxFont italicFixed(wxFontInfo(normal.GetPointSize()).Family(wxFONTFAMILY_TELETYPE).Italic());
  const std::vector<TRowSet> sets = EveryListAndAwkwardTexts();
  // Every row set is checked under each of the four fonts, and the trace names the font and the
  // set of any failure.
  for (const wxFont& font : {normal, bold, larger, italicFixed}) {
    SCOPED_TRACE(font.GetNativeFontInfoUserDesc().utf8_str().data());
    for (const TRowSet& set : sets) {
      SCOPED_TRACE(set.name);
      // If a builder returns no rows, the test fails here instead of passing with nothing
      // compared.
      ASSERT_TRUE(set.captions.size() > 0 || set.name == "no rows");
      ExpectThePlainListsSize(font, set.captions);
    }
  }
}

TEST_F(LazyComboBoxTest, AnswersAsTheFullListWhileTheToolkitHoldsOnlyTheShownRow) {
  EXPECT_FALSE(lazy->IsFilled());
  ExpectSameAnswersAsPlainList();
  // The selections are visited out of order and include wxNOT_FOUND, which means no selection.
  for (int row : {2, 0, 4, wxNOT_FOUND, 3}) {
    SCOPED_TRACE(row);
    plain->SetSelection(row);
    lazy->SetSelection(row);
    ExpectSameAnswersAsPlainList();
  }
  // Even after all those questions, the toolkit holds at most the single row on view.
  EXPECT_LE(ToolkitRows(), 1u);
  EXPECT_FALSE(lazy->IsFilled());
}

TEST_F(LazyComboBoxTest, TheIdleTimeHandsOverEveryRowAndKeepsTheSelection) {
  plain->SetSelection(3);
  lazy->SetSelection(3);
  // WaitFor lets events run until the lazy list reports itself filled; the selection made before
  // the fill must survive it.
  ASSERT_TRUE(WaitFor([this] { return lazy->IsFilled(); }));
  EXPECT_EQ(ToolkitRows(), ROWS);
  ExpectSameAnswersAsPlainList();
  plain->SetSelection(1);
  lazy->SetSelection(1);
  ExpectSameAnswersAsPlainList();
}

TEST_F(LazyComboBoxTest, ChangingTheRowsHandsThemOverFirst) {
  lazy->SetSelection(1);
  // Appending forces the existing rows into the toolkit first, so the new row lands at index ROWS,
  // the old rows keep their order, and the selection stays on row 1.
  lazy->Append("Elecraft K3", &rowTags[0]);
  EXPECT_TRUE(lazy->IsFilled());
  ASSERT_EQ(ToolkitRows(), ROWS + 1);
  EXPECT_EQ(lazy->GetString(ROWS), "Elecraft K3");
  EXPECT_EQ(lazy->GetString(2), CAPTIONS[2]);
  EXPECT_EQ(lazy->GetSelection(), 1);
  EXPECT_EQ(lazy->GetValue(), CAPTIONS[1]);

  // Empty rows with no data clear both the list's own copy and the toolkit.
  lazy->SetRows(wxArrayString(), std::vector<void*>());
  EXPECT_EQ(lazy->GetCount(), 0u);
  EXPECT_EQ(ToolkitRows(), 0u);
}

TEST_F(LazyComboBoxTest, TheWidthFollowsTheFontAndTheRows) {
  wxFont bold = lazy->GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  lazy->SetFont(bold);
  plain->SetFont(bold);
  EXPECT_EQ(lazy->GetBestSize(), plain->GetBestSize());
  const wxString longer = "A caption longer than any other row of the list";
  lazy->Append(longer, &rowTags[0]);
  plain->Append(longer, &rowTags[0]);
  EXPECT_EQ(lazy->GetBestSize(), plain->GetBestSize());
  // The best width is larger than the longest caption's text width, because the control also needs
  // room beyond the text itself.
  EXPECT_GT(lazy->GetBestSize().x, lazy->GetTextExtent(longer).x);
  // Index ROWS is the caption appended above; removing it must shrink the best size back to match
  // the plain list again.
  lazy->Delete(ROWS);
  plain->Delete(ROWS);
  EXPECT_EQ(lazy->GetBestSize(), plain->GetBestSize());
}

TEST_F(LazyComboBoxTest, OpeningTheListHandsOverEveryRow) {
  lazy->SetSelection(4);
  // What the toolkit sends when the user opens the list before the idle time.
  wxCommandEvent opened(wxEVT_COMBOBOX_DROPDOWN, lazy->GetId());
  opened.SetEventObject(lazy);
  lazy->ProcessWindowEvent(opened);
  EXPECT_TRUE(lazy->IsFilled());
  EXPECT_EQ(ToolkitRows(), ROWS);
  plain->SetSelection(4);
  ExpectSameAnswersAsPlainList();
}

TEST_F(LazyComboBoxTest, RowsWithoutClientDataGetNoneAsInAPlainList) {
  wxArrayString ports;
  for (const char* port : {"COM1", "COM2", "COM30"}) ports.Add(port);
  // An empty data vector means no client data. This stays true after the rows are handed over, and
  // both the size and the value match the plain list built from the same ports.
  auto* portList = new TLazyComboBox(window, wxID_ANY, wxDefaultPosition, wxDefaultSize, ports,
                                     std::vector<void*>(), wxCB_READONLY);
  auto* plainPorts = new wxComboBox(window, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                    ports, wxCB_READONLY);
  portList->SetSelection(1);
  plainPorts->SetSelection(1);
  EXPECT_FALSE(portList->HasClientData());
  EXPECT_EQ(portList->GetSize(), plainPorts->GetSize());
  EXPECT_EQ(portList->GetValue(), "COM2");
  portList->FillNow();
  EXPECT_FALSE(portList->HasClientData());
  EXPECT_EQ(portList->GetValue(), "COM2");
  EXPECT_EQ(portList->GetStrings(), plainPorts->GetStrings());
}
