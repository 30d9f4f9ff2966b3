#include "busy_notice.h"

#include <wx/msgdlg.h>

bool TurnOffRigDlg::firstTime = true;

TurnOffRigDlg::TurnOffRigDlg(wxWindow* parent) {
  if (!firstTime) return;
  firstTime = false;
  wxMessageBox("Before any communication turn off connected rig!", "Warning",
               wxOK | wxICON_EXCLAMATION, parent);
}

TConnecting::TConnecting(const wxString& text, wxWindow* parent)
    : TurnOffRigDlg(parent), wxBusyInfo(text, parent) {}
