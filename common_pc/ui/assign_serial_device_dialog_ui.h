// The dialog in which the user chooses the serial device a port (COMn) leads
// to: it lists the devices present, marks the one the port leads to now, and
// assigns one or removes the assignment through the port map. Both programs
// show it: the configurator from its Port menu, the controller from a panel's
// context menu.
#pragma once

#include <wx/dialog.h>

#include <vector>

#include "port_assignment.h"
#include "serial_device_list.h"

class wxButton;
class wxListBox;
class wxStaticText;

class TAssignSerialDeviceDialog : public wxDialog {
 public:
  // `number` is the n of COMn; `folder` the port map's folder (empty: the user's).
  TAssignSerialDeviceDialog(wxWindow* parent, int number,
                            const TSerialDeviceLister& lister = TSerialDeviceLister(),
                            const wxString& folder = wxString());

  // The port map was changed through the dialog.
  bool IsChanged() const { return changed; }
  // The row marked as the current assignment, -1 for none.
  int GetCurrentRow() const;
  // "FTDI FT232R USB UART (ttyUSB0)", with " — assigned now" on the current row.
  static wxString RowText(const TPortChoice& choice);

  wxListBox* GetDeviceList() const { return deviceList; }
  wxStaticText* GetNowText() const { return nowText; }
  wxStaticText* GetEmptyText() const { return emptyText; }
  wxStaticText* GetPathText() const { return pathText; }
  wxButton* GetAssignButton() const { return assignButton; }
  wxButton* GetRemoveButton() const { return removeButton; }

  static constexpr int ID_ASSIGN = 1;
  static constexpr int ID_REMOVE = 2;
  static constexpr int ID_DEVICE_LIST = 3;

 private:
  void OnSelect(wxCommandEvent& event);
  void OnAssign(wxCommandEvent& event);
  void OnRemove(wxCommandEvent& event);
  void UpdateButtons();
  // "Now: COM3 → ..." as the entry is now.
  void ShowNow();
  // The port map changed: the dialog ends with OK.
  void Finish();
  // Asks before the user's own file at the entry is replaced or removed.
  bool MayTouchEntry(const TPortEntry& entry, const wxString& question);
  void ShowError(const wxString& firstLine, const wxString& reason);

  TPortAssignment assignment;
  TSerialDeviceLister lister;
  std::vector<TPortChoice> choices;
  bool changed = false;
  wxListBox* deviceList = nullptr;
  wxStaticText* nowText = nullptr;
  wxStaticText* emptyText = nullptr;
  wxStaticText* pathText = nullptr;
  wxButton* assignButton = nullptr;
  wxButton* removeButton = nullptr;

  wxDECLARE_EVENT_TABLE();
};
