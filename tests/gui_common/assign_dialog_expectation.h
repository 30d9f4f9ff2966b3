// The serial device assignment dialog in both programs' GUI tests: an
// expectation that lets a test work the dialog as the user would (choose a
// row, press a button) and returns what the dialog would have ended with.
#pragma once

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/testing.h>

#include <functional>
#include <vector>

#include "assign_serial_device_dialog_ui.h"

// The rows the dialog lists, as the user reads them.
inline std::vector<wxString> DialogRows(TAssignSerialDeviceDialog* dialog) {
  std::vector<wxString> rows;
  for (unsigned i = 0; i < dialog->GetDeviceList()->GetCount(); ++i)
    rows.push_back(dialog->GetDeviceList()->GetString(i));
  return rows;
}

// A click on a row of the list.
inline void ChooseRow(TAssignSerialDeviceDialog* dialog, int row) {
  wxListBox* list = dialog->GetDeviceList();
  list->SetSelection(row);
  wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
  event.SetEventObject(list);
  event.SetInt(row);
  list->GetEventHandler()->ProcessEvent(event);
}

// A click on a button, which must be enabled.
inline void Press(TAssignSerialDeviceDialog* dialog, wxButton* button) {
  ASSERT_TRUE(button->IsEnabled()) << button->GetLabel();
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
  (void)dialog;
}

template <>
class wxExpectModal<TAssignSerialDeviceDialog>
    : public wxExpectModalBase<TAssignSerialDeviceDialog> {
 public:
  // `work` uses the dialog; the dialog then ends with its return code (OK
  // after a change, else Cancel, as its Close button would).
  explicit wxExpectModal(std::function<void(TAssignSerialDeviceDialog*)> work) : work(std::move(work)) {}

 protected:
  int OnInvoked(TAssignSerialDeviceDialog* dialog) const override {
    work(dialog);
    return dialog->IsChanged() ? wxID_OK : wxID_CANCEL;
  }

 private:
  std::function<void(TAssignSerialDeviceDialog*)> work;
};
