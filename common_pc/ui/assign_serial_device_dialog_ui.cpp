/*
 * Lets the user choose the serial device one COMn leads to. The constructor takes the choices once
 * from the port assignment and the lister, lists them in the same order, and preselects the row
 * marked current. Each selection change recomputes the buttons and the shown path. Assign and
 * Remove read the port entry afresh, ask first when it is a file of its own, pass the kind they
 * read to the assignment, and then either show the error and refresh or end the dialog with OK.
 */
#include "assign_serial_device_dialog_ui.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "wx_modification.h"

// clang-format off
wxBEGIN_EVENT_TABLE(TAssignSerialDeviceDialog, wxDialog)
  EVT_LISTBOX(TAssignSerialDeviceDialog::ID_DEVICE_LIST, TAssignSerialDeviceDialog::OnSelect)
  EVT_LISTBOX_DCLICK(TAssignSerialDeviceDialog::ID_DEVICE_LIST, TAssignSerialDeviceDialog::OnAssign)
  EVT_BUTTON(TAssignSerialDeviceDialog::ID_ASSIGN, TAssignSerialDeviceDialog::OnAssign)
  EVT_BUTTON(TAssignSerialDeviceDialog::ID_REMOVE, TAssignSerialDeviceDialog::OnRemove)
wxEND_EVENT_TABLE()
// clang-format on

TAssignSerialDeviceDialog::TAssignSerialDeviceDialog(wxWindow* parent, int number,
                                                     const TSerialDeviceLister& lister,
                                                     const wxString& folder)
    : wxDialog(parent, wxID_ANY, MyFormat("Assign serial device to COM%d", number),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      assignment(number, folder),
      lister(lister) {
  // Read once. The list is never refilled, so a list row index is also an index into choices.
  choices = assignment.Choices(lister);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // The built-in port is numbered one lower. For example, COM3 falls back to ttyS2.
  auto* intro = new wxStaticText(
      this, wxID_ANY,
      MyFormat("Choose the serial device that COM%d leads to. The adapters' stable names come\n"
               "first: they stay the same when the adapter is plugged in again or the computer\n"
               "restarts. Without an assignment, COM%d is the computer's built-in port ttyS%d.",
               number, number, number - 1));
  sizer->Add(intro, 0, wxALL, 10);
  // Names from the file system: no mnemonics taken from them.
  nowText = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                             wxST_ELLIPSIZE_MIDDLE);
  // nowText must exist before this call, because ShowNow writes into it.
  ShowNow();
  sizer->Add(nowText, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  wxArrayString rows;
  for (const TPortChoice& choice : choices) rows.Add(RowText(choice));
  deviceList = new wxListBox(this, ID_DEVICE_LIST, wxDefaultPosition, wxSize(480, 180), rows,
                             wxLB_SINGLE | wxLB_NEEDED_SB);
  sizer->Add(deviceList, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  emptyText = new wxStaticText(this, wxID_ANY, "No serial device was found on this computer.");
  sizer->Add(emptyText, 0, wxALL, 10);
  pathText = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxST_ELLIPSIZE_MIDDLE);
  sizer->Add(pathText, 0, wxEXPAND | wxALL, 10);
  // No device at all: say so, and still let the user remove an assignment.
  sizer->Show(deviceList, !choices.empty());
  sizer->Show(emptyText, choices.empty());

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  assignButton = new wxButton(this, ID_ASSIGN, "&Assign");
  removeButton = new wxButton(this, ID_REMOVE, "&Remove assignment");
  buttons->Add(assignButton, 0, wxRIGHT, 8);
  buttons->Add(removeButton, 0, wxRIGHT, 8);
  buttons->AddStretchSpacer(1);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Close"), 0);
  sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  // Fits the dialog to what is shown; with no choices, the list is hidden and the empty-list text
  // shown instead.
  SetSizerAndFit(sizer);

  // With no current row, nothing is selected, and Assign starts disabled.
  const int current = GetCurrentRow();
  if (current >= 0) deviceList->SetSelection(current);
  // Called here because selecting a row from code does not send the list-box event that OnSelect
  // handles.
  UpdateButtons();
  // Escape and Close both end the dialog with cancel, unless Finish has already set OK.
  SetEscapeId(wxID_CANCEL);
  CentreOnParent();
}

int TAssignSerialDeviceDialog::GetCurrentRow() const {
  // Returns the first row flagged current, or -1 when none is flagged, including when the list is
  // empty.
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i].current) return static_cast<int>(i);
  return -1;
}

wxString TAssignSerialDeviceDialog::RowText(const TPortChoice& choice) {
  return choice.device.Caption() + (choice.current ? wxString(L" \u2014 assigned now") : wxString());
}

void TAssignSerialDeviceDialog::ShowNow() {
  nowText->SetLabelText("Now: " + TSerialDeviceLister::ShownText(assignment.Describe(lister)));
}

void TAssignSerialDeviceDialog::UpdateButtons() {
  const int row = deviceList->GetSelection();
  // GetSelection gives -1 with no selection. That case, or a row past the choices, disables Assign
  // and clears the path text.
  const bool valid = row >= 0 && static_cast<size_t>(row) < choices.size();
  // A device that is gone cannot be assigned; the current one needs no assigning.
  assignButton->Enable(valid && choices[row].device.IsPresent() && !choices[row].current);
  // Remove depends on the entry as it is now, not on the selection. It is enabled whenever an
  // assignment of any kind exists.
  removeButton->Enable(assignment.Read().kind != TPortEntryKind::NONE);
  pathText->SetLabelText(
      valid ? "Device path: " + TSerialDeviceLister::ShownText(choices[row].device.path) : wxString());
}

void TAssignSerialDeviceDialog::Finish() {
  // Set before ending, so IsChanged is true even when the dialog was not shown modally.
  changed = true;
  SetReturnCode(wxID_OK);
  if (IsModal()) EndModal(wxID_OK);
}

void TAssignSerialDeviceDialog::OnSelect(wxCommandEvent&) { UpdateButtons(); }

bool TAssignSerialDeviceDialog::MayTouchEntry(const TPortEntry& entry, const wxString& question) {
  // Only a file of its own needs the user's consent. Answering No or closing the question returns
  // false and leaves the entry untouched.
  if (entry.kind != TPortEntryKind::OTHER) return true;
  wxMessageDialog ask(this, MyFormat("%s is not a link but a file of its own.\n%s", entry.path, question),
                      GetTitle(), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
  return ask.ShowModal() == wxID_YES;
}

void TAssignSerialDeviceDialog::ShowError(const wxString& firstLine, const wxString& reason) {
  // firstLine ends in a newline, so the reason appears on its own line.
  wxMessageBox(firstLine + reason, "Error", wxOK | wxICON_ERROR, this);
  // The entry may have changed under the dialog.
  ShowNow();
  UpdateButtons();
}

void TAssignSerialDeviceDialog::OnAssign(wxCommandEvent&) {
  if (!assignButton->IsEnabled()) return;  // a double click on a row that cannot be assigned
  const int row = deviceList->GetSelection();
  if (row < 0 || static_cast<size_t>(row) >= choices.size()) return;
  const TSerialDevice& device = choices[row].device;
  // Read at click time, not at construction, so the question and the kind passed on match the
  // entry as it is now.
  const TPortEntry entry = assignment.Read();
  if (!MayTouchEntry(entry, "Replace it?")) return;
  // Only what the dialog saw (and asked about) may go: whatever came meanwhile stays.
  const wxString error = assignment.Assign(device.path, entry.kind);
  // An empty error means success.
  if (!error.empty()) {
    ShowError(MyFormat("Assigning %s to %s unsuccessful\n", device.Caption(), assignment.GetLabel()), error);
    return;
  }
  Finish();
}

void TAssignSerialDeviceDialog::OnRemove(wxCommandEvent&) {
  // As in OnAssign, the kind read now limits what Remove may delete.
  const TPortEntry entry = assignment.Read();
  if (!MayTouchEntry(entry, "Remove it?")) return;
  const wxString error = assignment.Remove(entry.kind);
  if (!error.empty()) {
    ShowError(MyFormat("Removing the assignment of %s unsuccessful\n", assignment.GetLabel()), error);
    return;
  }
  Finish();
}
