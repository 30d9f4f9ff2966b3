// The main window with each kind's page, saved as pictures, and checked for
// controls that overlap or reach outside their parent at the minimum size.
#include <wx/statbox.h>

#include "gui_test_support.h"

namespace {

// Shown children of `parent` that stick out of it or overlap a sibling.
void CheckLayout(wxWindow* parent, wxArrayString& faults) {
  const wxSize area = parent->GetClientSize();
  std::vector<wxWindow*> shown;
  for (wxWindow* child : parent->GetChildren())
    if (child->IsShown() && !child->IsTopLevel()) shown.push_back(child);
  for (size_t i = 0; i < shown.size(); ++i) {
    const wxRect rect = shown[i]->GetRect();
    if (rect.x < 0 || rect.y < 0 || rect.GetRight() >= area.x || rect.GetBottom() >= area.y)
      faults.Add(wxString::Format("%s %s lies outside %s %s", shown[i]->GetClassInfo()->GetClassName(),
                                  shown[i]->GetLabel(), parent->GetClassInfo()->GetClassName(),
                                  parent->GetLabel()));
    for (size_t j = i + 1; j < shown.size(); ++j)
      if (rect.Intersects(shown[j]->GetRect()))
        faults.Add(wxString::Format("%s \"%s\" overlaps %s \"%s\"", shown[i]->GetClassInfo()->GetClassName(),
                                    shown[i]->GetLabel(), shown[j]->GetClassInfo()->GetClassName(),
                                    shown[j]->GetLabel()));
    CheckLayout(shown[i], faults);
  }
}

}  // namespace

using ScreenshotTest = ConfiguratorTest;

TEST_F(ScreenshotTest, EachPageFitsTheWindowAndIsSaved) {
  ASSERT_EQ(frame->GetSize(), wxSize(700, 520));
  for (size_t i = 0; i < frame->GetDevices().GetCount(); ++i) {
    SendCommand(frame, ID_SELECT_DEVICE + static_cast<int>(i));
    const wxString caption = frame->CurrentDevice().GetCaption();
    wxArrayString faults;
    CheckLayout(frame->GetMainPanel(), faults);
    EXPECT_TRUE(faults.empty()) << caption << ":\n" << wxJoin(faults, '\n');
    EXPECT_TRUE(SaveScreenshot(frame, "jastel_main_" + caption)) << caption;
  }
}
