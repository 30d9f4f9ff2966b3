// The help menu: the maker's web pages, the updater and the about box.
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <vector>

#include "main_frame.h"
#include "wx_modification.h"
#include "zarvelin_version.h"

#ifndef JASTEL_HOME_PAGE_URL
#error "JASTEL_HOME_PAGE_URL is a build setting"
#endif
#ifndef JASTEL_DOWNLOAD_PAGE_URL
#error "JASTEL_DOWNLOAD_PAGE_URL is a build setting"
#endif

namespace {

const char* const UPDATER_NAME = "jastelUpdater";

}  // namespace

wxString TMainFrame::GetUrl(int commandId) {
  switch (commandId) {
    case ID_HOME_PAGE:
      return JASTEL_HOME_PAGE_URL;
    case ID_DOWNLOAD_PAGE:
      return JASTEL_DOWNLOAD_PAGE_URL;
    default:
      return wxString();
  }
}

void TMainFrame::OpenUrl(const wxString& url) {
  bool opened = false;
  if (!url.empty()) {
    wxLogNull quiet;  // the failure is told once, in our own words below
    opened = wxLaunchDefaultBrowser(url);
  }
  if (!opened)
    wxMessageBox(MyFormat("Cannot open URL '%s'", url), "Error", wxOK | wxICON_ERROR, this);
}

void TMainFrame::OnOpenUrl(wxCommandEvent& event) { OpenUrl(GetUrl(event.GetId())); }

wxString TMainFrame::UpdaterPath() {
  const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
  return wxFileName(program.GetPath(), UPDATER_NAME).GetFullPath();
}

bool TMainFrame::HasUpdater() {
  const wxString path = UpdaterPath();
  return wxFileName::FileExists(path) && wxFileName::IsFileExecutable(path);
}

bool TMainFrame::IsCommandEnabled(int commandId) {
  // A copy installed from a package has no updater: the package manager updates it.
  return commandId != ID_UPDATE_CONFIGURATOR || HasUpdater();
}

void TMainFrame::OnUpdateConfigurator(wxCommandEvent&) {
  // Only the updater installed beside this program is started: by absolute
  // path, without a shell and without searching PATH.
  const wxString path = UpdaterPath();
  long pid = 0;
  if (HasUpdater()) {
    const wxCharBuffer program = path.fn_str();
    std::vector<char*> argv = {const_cast<char*>(program.data()), nullptr};
    pid = wxExecute(argv.data(), wxEXEC_ASYNC);
  }
  if (pid <= 0)
    wxMessageBox(MyFormat("Cannot start %s.", UPDATER_NAME), "Update Configurator",
                 wxOK | wxICON_EXCLAMATION, this);
}

void TMainFrame::OnAbout(wxCommandEvent&) {
  wxMessageBox(
      ZARVELIN_CONFIGURATOR_NAME "\n"
      "version " ZARVELIN_CONFIGURATOR_VERSION "\n"
      "\n"
      "Configures Zeltrix band decoders and Quadrix stack switch controllers.",
      "About " ZARVELIN_CONFIGURATOR_NAME, wxOK | wxICON_INFORMATION, this);
}
