#include "busy_notice.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "device_commands.h"

bool TurnOffRigDlg::firstTime = true;
int TConnecting::shown = 0;

namespace {

bool noticePainted = false;

void OnNoticePaint(wxPaintEvent& event) {
  noticePainted = true;
  event.Skip();
}

// The exchange that follows blocks this thread, so the notice must be drawn
// now or it never shows. Only drawing and layout events are handled here
// (no input, no timers), and only for a bounded time.
void LetTheNoticePaint(wxWindow* notice) {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (notice == nullptr || loop == nullptr) return;
  wxWindowList targets = notice->GetChildren();
  targets.push_front(notice);
  noticePainted = false;
  for (wxWindow* window : targets) window->Bind(wxEVT_PAINT, &OnNoticePaint);
  notice->Refresh();
  wxStopWatch watch;
  while (!noticePainted && watch.Time() < TConnecting::PAINT_WAIT_MS) {
    loop->YieldFor(wxEVT_CATEGORY_UI);
    if (!noticePainted) wxMilliSleep(5);  // the toolkit draws on its frame clock
  }
  // The drawn frame goes out to the display.
  loop->YieldFor(wxEVT_CATEGORY_UI);
  for (wxWindow* window : targets) window->Unbind(wxEVT_PAINT, &OnNoticePaint);
}

}  // namespace

TurnOffRigDlg::TurnOffRigDlg(wxWindow* parent) {
  if (!firstTime) return;
  firstTime = false;
  wxMessageBox(TDeviceCommands::TURN_OFF_RIG_WARNING, "Warning",
               wxOK | wxICON_EXCLAMATION, parent);
}

TConnecting::TConnecting(const wxString& text, wxWindow* parent)
    : TurnOffRigDlg(parent), wxBusyInfo(text, parent) {
  ++shown;
  // The busy window is the newest top-level window.
  wxWindow* notice = wxTopLevelWindows.empty() ? nullptr : wxTopLevelWindows.back();
  LetTheNoticePaint(notice);
}

TConnecting::~TConnecting() { --shown; }
