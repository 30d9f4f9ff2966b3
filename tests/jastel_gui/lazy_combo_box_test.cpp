// The drop-down list that hands its rows to the toolkit after the first paint:
// before and after, it answers as a plain read-only list with the same rows.
#include <wx/frame.h>

#include "gui_test_support.h"
#include "lazy_combo_box.h"

namespace {

const char* const CAPTIONS[] = {"None", "Icom IC-756 ProIII", "PC (LPT port) or Yaesu BAND DATA",
                                "Ten-Tec ORION II", "Kenwood TS-590"};
constexpr unsigned ROWS = sizeof(CAPTIONS) / sizeof(CAPTIONS[0]);
int rowTags[ROWS];

class LazyComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = new wxFrame(nullptr, wxID_ANY, "lazy list");
    wxArrayString captions;
    std::vector<void*> data;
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
    lazy->InvalidateBestSize();
    plain->InvalidateBestSize();
    EXPECT_EQ(lazy->GetBestSize(), plain->GetBestSize());
  }

  wxFrame* window = nullptr;
  wxComboBox* plain = nullptr;
  TLazyComboBox* lazy = nullptr;
};

}  // namespace

TEST_F(LazyComboBoxTest, AnswersAsTheFullListWhileTheToolkitHoldsOnlyTheShownRow) {
  EXPECT_FALSE(lazy->IsFilled());
  ExpectSameAnswersAsPlainList();
  for (int row : {2, 0, 4, wxNOT_FOUND, 3}) {
    SCOPED_TRACE(row);
    plain->SetSelection(row);
    lazy->SetSelection(row);
    ExpectSameAnswersAsPlainList();
  }
  EXPECT_LE(ToolkitRows(), 1u);
  EXPECT_FALSE(lazy->IsFilled());
}

TEST_F(LazyComboBoxTest, TheIdleTimeHandsOverEveryRowAndKeepsTheSelection) {
  plain->SetSelection(3);
  lazy->SetSelection(3);
  ASSERT_TRUE(WaitFor([this] { return lazy->IsFilled(); }));
  EXPECT_EQ(ToolkitRows(), ROWS);
  ExpectSameAnswersAsPlainList();
  plain->SetSelection(1);
  lazy->SetSelection(1);
  ExpectSameAnswersAsPlainList();
}

TEST_F(LazyComboBoxTest, ChangingTheRowsHandsThemOverFirst) {
  lazy->SetSelection(1);
  lazy->Append("Elecraft K3", &rowTags[0]);
  EXPECT_TRUE(lazy->IsFilled());
  ASSERT_EQ(ToolkitRows(), ROWS + 1);
  EXPECT_EQ(lazy->GetString(ROWS), "Elecraft K3");
  EXPECT_EQ(lazy->GetString(2), CAPTIONS[2]);
  EXPECT_EQ(lazy->GetSelection(), 1);
  EXPECT_EQ(lazy->GetValue(), CAPTIONS[1]);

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
  EXPECT_GT(lazy->GetBestSize().x, lazy->GetTextExtent(longer).x);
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
