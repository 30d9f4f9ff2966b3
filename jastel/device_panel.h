// The base of the device pages shown in the main window's client area.
#pragma once

#include <wx/panel.h>

#include <initializer_list>
#include <vector>

class wxBoxSizer;
class wxComboBox;
class wxTextCtrl;

class TConfiguration;
class TDevice;

class TDevicePanel : public wxPanel {
 public:
  TDevicePanel(wxWindow* parent, TDevice* device);

  // A page refreshes every control from its device's configuration, then the
  // status line. The plain page has none.
  virtual void UpdateControls() {}
  // Field 1 of the main window's status bar tells whether the configuration
  // shown is the one just read from or written to the device.
  void UpdateStatusLine(TConfiguration* configuration);
  // GTK measures a list's text margins in full only once the list is on the
  // screen: the lists are widened again then.
  void FitListsOnScreen();

 protected:
  // The layout the device pages share: on the left the device's name and
  // photo above `lists`, a column each page fills with its own lists, then
  // the "Advanced settings..." button; on the right the configuration summary.
  struct TPageLayout {
    wxBoxSizer* page;
    wxBoxSizer* left;
    wxBoxSizer* lists;
  };
  TPageLayout BeginPageLayout(const wxString& photo, const wxSize& photoSize);
  // Adds the button under the lists and the summary beside them; returns the
  // summary's read-only view. The page then sets `layout.page` as its sizer.
  wxTextCtrl* EndPageLayout(const TPageLayout& layout, int advancedButtonId);
  // One width for all `lists`: at least `width`, and enough for the longest
  // caption of any of them. Measured again by FitListsOnScreen.
  void WidenToLongestItem(std::initializer_list<wxComboBox*> lists, int width);

  TDevice* device;

 private:
  struct TListGroup {
    std::vector<wxComboBox*> lists;
    int width;
  };
  static void FitListGroup(const TListGroup& group);

  std::vector<TListGroup> listGroups;
};
