// The frame shared by the device kinds' advanced-settings dialogs: title, the
// bottom row with the maker's logo and the Cancel and OK buttons, fit and centring.
#pragma once

#include <wx/dialog.h>

class TDevice;
class wxSizer;

class TAdvancedSettingsDialog : public wxDialog {
 public:
  TAdvancedSettingsDialog(wxWindow* parent, TDevice* device);

  // A kind's dialog shows the configuration copy it edits.
  virtual void UpdateControls() {}

 protected:
  // Called by a kind's constructor once its main (vertical) sizer is filled.
  void FinishDialogCreation(wxSizer* mainSizer);

  TDevice* device;
};
