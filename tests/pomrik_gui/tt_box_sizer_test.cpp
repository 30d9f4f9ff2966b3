// The row sizer: proportional space without a lost rounding remainder.
#include <wx/frame.h>

#include <vector>

#include "gui_test_support.h"
#include "tt_box_sizer.h"

namespace {

// One item to add to the sizer: its proportion, its minimum as width and height, its flags, and
// whether it is shown; a hidden item is added but expected to get no place.
struct Item {
  int proportion;
  wxSize minimum = wxSize(0, 0);
  int flags = wxEXPAND;
  bool shown = true;
};

// One placement case: the sizer's orientation and size, the items in adding order, and the
// rectangles only the shown items should get.
struct PlacementCase {
  const char* name;
  int orientation;
  wxSize size;
  std::vector<Item> items;
  std::vector<wxRect> expected;  // the shown items, in order
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

// In the first case the proportions sum to 660 over 200 pixels, so each share rounded down gives
// 30, 30, 30, 30, 6, 24, 24, 24 = 198; the expected rectangles put the two left-over pixels on the
// last two items, so the row still ends at 200. In the vertical case the fixed item keeps 30 and
// the other 70 split 1:2 into 23 and 47. A row 20 pixels high centres a 4-pixel item at 8 and
// bottom-aligns it at 16.
const PlacementCase PLACEMENTS[] = {
    {"RemainderSpreadInOrder", wxHORIZONTAL, {200, 10},
     {{100}, {100}, {100}, {100}, {20}, {80}, {80}, {80}},
     {{0, 0, 30, 10}, {30, 0, 30, 10}, {60, 0, 30, 10}, {90, 0, 30, 10},
      {120, 0, 6, 10}, {126, 0, 24, 10}, {150, 0, 25, 10}, {175, 0, 25, 10}}},
    {"VerticalWithFixedItem", wxVERTICAL, {40, 100},
     {{0, {10, 30}}, {1}, {2}},
     {{0, 0, 40, 30}, {0, 30, 40, 23}, {0, 53, 40, 47}}},
    {"HiddenItemsTakeNoSpace", wxHORIZONTAL, {90, 10},
     {{1}, {5, {0, 0}, wxEXPAND, false}, {2}},
     {{0, 0, 30, 10}, {30, 0, 60, 10}}},
    {"BelowMinimumNoNegativeSpace", wxHORIZONTAL, {20, 10},
     {{0, {30, 4}, 0}, {1, {5, 4}, 0}, {1, {5, 4}, 0}},
     {{0, 0, 30, 4}, {30, 0, 0, 4}, {30, 0, 0, 4}}},
    {"CrossAlignmentInARow", wxHORIZONTAL, {60, 20},
     {{1, {0, 4}, 0}, {1, {0, 4}, wxALIGN_CENTER_VERTICAL}, {1, {0, 4}, wxALIGN_BOTTOM}, {1, {0, 4}, wxEXPAND}},
     {{0, 0, 15, 4}, {15, 8, 15, 4}, {30, 16, 15, 4}, {45, 0, 15, 20}}},
    {"CrossAlignmentInAColumn", wxVERTICAL, {20, 30},
     {{1, {6, 0}, wxALIGN_RIGHT}, {1, {6, 0}, wxALIGN_CENTER_HORIZONTAL}},
     {{14, 0, 6, 15}, {7, 15, 6, 15}}},
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

}  // namespace

TEST_P(PlacementTest, PlacesTheItems) {
  const PlacementCase& c = GetParam();
  TTBoxSizer sizer(c.orientation);
  std::vector<wxSizerItem*> items;
  for (const Item& item : c.items) {
    wxSizerItem* added = sizer.Add(item.minimum.x, item.minimum.y, item.proportion, item.flags);
    added->Show(item.shown);
    // Only shown items are checked, in the order matching `expected`.
    if (item.shown) items.push_back(added);
  }
  sizer.SetDimension(wxPoint(0, 0), c.size);
  ASSERT_EQ(items.size(), c.expected.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->GetPosition(), c.expected[i].GetPosition()) << "item " << i;
    EXPECT_EQ(items[i]->GetSize(), c.expected[i].GetSize()) << "item " << i;
  }
}

// The name generator turns each case's name into the test's name, so the names must stay unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PlacementTest, ::testing::ValuesIn(PLACEMENTS),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST(TTBoxSizerTest, AllItemsHiddenPlacesNothing) {
  TTBoxSizer sizer(wxHORIZONTAL);
  wxSizerItem* item = sizer.Add(5, 5, 1);
  item->Show(false);
  sizer.SetDimension(wxPoint(7, 7), wxSize(100, 10));
  // A hidden item keeps an empty rectangle at the origin, not the sizer's (7, 7).
  EXPECT_EQ(item->GetRect(), wxRect(0, 0, 0, 0));
}

// At its minimum size the row gives every item at least its own minimum,
// whole pixels and all, and a pixel less would not: the panels' rows of
// buttons with their light columns and the memory row with its description.
TEST(TTBoxSizerTest, AtItsMinimumEveryItemGetsItsOwn) {
  struct MinimumCase {
    std::vector<Item> items;  // minimum along the row; proportion
  };
  // Minimums are given along a row; the vertical run swaps them.
  const MinimumCase cases[] = {
      {{{100, {58, 1}}, {100, {58, 1}}, {100, {58, 1}}, {100, {58, 1}}, {20}, {80, {30, 1}}, {80, {30, 1}},
        {80, {30, 1}}}},
      {{{100, {53, 1}}, {100, {53, 1}}, {100, {53, 1}}, {100, {53, 1}}, {20}, {240, {1, 1}}}},
      {{{0, {7, 1}}, {3, {10, 1}}, {7, {23, 1}}, {1, {1, 1}}}},
  };
  for (const MinimumCase& c : cases) {
    for (int orientation : {wxHORIZONTAL, wxVERTICAL}) {
      TTBoxSizer sizer(orientation);
      std::vector<wxSizerItem*> items;
      for (const Item& item : c.items) {
        const wxSize minimum = orientation == wxHORIZONTAL ? item.minimum : wxSize(item.minimum.y, item.minimum.x);
        items.push_back(sizer.Add(minimum.x, minimum.y, item.proportion, item.flags));
      }
      const wxSize least = sizer.GetMinSize();
      const int length = orientation == wxHORIZONTAL ? least.x : least.y;
      // Lays the sizer out at `atLength` and returns the index of the first item shorter than its
      // own minimum, or -1 when every item has at least its minimum.
      const auto shortItem = [&](int atLength) {
        sizer.SetDimension(wxPoint(0, 0), orientation == wxHORIZONTAL ? wxSize(atLength, 1) : wxSize(1, atLength));
        for (size_t i = 0; i < items.size(); ++i) {
          const int got = orientation == wxHORIZONTAL ? items[i]->GetSize().x : items[i]->GetSize().y;
          // The along-row minimum is `minimum.x` in both orientations because it was swapped only
          // when adding.
          if (got < c.items[i].minimum.x) return static_cast<int>(i);
        }
        return -1;
      };
      EXPECT_EQ(shortItem(length), -1) << "at " << length;
      // One pixel below the sizer's minimum must leave some item short, so the minimum is not
      // larger than needed.
      EXPECT_NE(shortItem(length - 1), -1) << "at " << length - 1 << ", a pixel less";
    }
  }
}

// A window's own layout runs through the row sizer's placement, not the box
// sizer's: windows land where the sizer puts them.
TEST_F(ControllerTest, AWindowsLayoutUsesTheRowPlacement) {
  StartController();
  auto* frameOfRow = new wxFrame(nullptr, wxID_ANY, "row", wxDefaultPosition, wxSize(300, 60));
  auto* row = new TTBoxSizer(wxHORIZONTAL);
  std::vector<wxWindow*> cells;
  for (int proportion : {100, 100, 100, 100, 20, 80, 80, 80}) {
    cells.push_back(new wxWindow(frameOfRow, wxID_ANY, wxDefaultPosition, wxSize(1, 1)));
    row->Add(cells.back(), proportion, wxEXPAND);
  }
  frameOfRow->SetSizer(row);
  // The same 200-pixel row as the first placement case, so the expected x positions match its
  // rectangles.
  frameOfRow->SetClientSize(200, 20);
  frameOfRow->Show();
  frameOfRow->Layout();
  const int expected[] = {0, 30, 60, 90, 120, 126, 150, 175};
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->GetPosition().x, expected[i]) << "cell " << i;
  frameOfRow->Destroy();
}
