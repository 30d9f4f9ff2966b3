// The control helpers of the pages and dialogs.
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "accessory.h"
#include "gui_test_support.h"

namespace {

// Each test gets a fresh frame holding one text control, and the helpers under test act on `text`.
class AccessoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = new wxFrame(nullptr, wxID_ANY, "accessory");
    text = new wxTextCtrl(window, wxID_ANY);
  }
  // Destroy rather than delete, because wx removes a top-level window only after pending events,
  // and the text control goes with its parent.
  void TearDown() override { window->Destroy(); }
  wxFrame* window = nullptr;
  wxTextCtrl* text = nullptr;
};

}  // namespace

TEST_F(AccessoryTest, TrimExcessSpacesCutsASpaceAtTheFieldsLastPosition) {
  struct TCase {
    const char* before;
    int length;
    const char* after;
  };
  // `length` is the field's size; the rows expect only a space at the last position (index length
  // - 1) to be cut, along with whatever follows it, so "ABCDEFGHIJK X" with 12 ends at index 11 as
  // "ABCDEFGHIJK".
  const TCase cases[] = {
      {"ABCDEFGHIJK ", 12, "ABCDEFGHIJK"},  // 11 letters and a space
      {"ABCDEFGHIJK", 12, "ABCDEFGHIJK"},   // 11 characters: nothing to do
      {"ABCDEFGHIJKL", 12, "ABCDEFGHIJKL"}, // full, no space at the end
      {"ABCDEFGHIJK X", 12, "ABCDEFGHIJK"}, // longer, space at position 11
      {"", 12, ""},
      {" ", 1, ""},
  };
  for (const TCase& c : cases) {
    text->ChangeValue(c.before);
    TAccessory::TrimExcessSpaces(text, c.length);
    EXPECT_EQ(text->GetValue(), c.after) << '"' << c.before << '"';
  }
  // The trim must leave the caret where the user had it: at 5 before, and at 5 after.
  text->ChangeValue("ABCDEFGHIJK ");
  text->SetInsertionPoint(5);
  TAccessory::TrimExcessSpaces(text, 12);
  EXPECT_EQ(text->GetInsertionPoint(), 5);
}

// Leading blanks, tabs included, are removed, while inner and trailing spaces stay.
TEST_F(AccessoryTest, TrimLeadingSpacesKeepsTheRest) {
  const char* const cases[][2] = {{"  OK1ABC", "OK1ABC"}, {"OK1ABC", "OK1ABC"},
                                  {" \tA B ", "A B "},    {"   ", ""}};
  for (const auto& c : cases) {
    text->ChangeValue(c[0]);
    TAccessory::TrimLeadingSpaces(text);
    EXPECT_EQ(text->GetValue(), c[1]) << '"' << c[0] << '"';
  }
}

TEST_F(AccessoryTest, HighlightsMakeLabelsBoldAndDeviceNamesLarge) {
  auto* label = new wxStaticText(window, wxID_ANY, "label");
  const int size = label->GetFont().GetPointSize();
  TAccessory::HighlightControl(label);
  EXPECT_EQ(label->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(label->GetFont().GetPointSize(), size);
  // A device name becomes bold at 15 points, whatever size the control had before.
  TAccessory::HighlightAsDeviceName(text);
  EXPECT_EQ(text->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(text->GetFont().GetPointSize(), 15);
}
