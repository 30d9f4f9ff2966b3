#include "Nxx_configuration.h"

#include <wx/file.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <memory>

#include "file_config_parse.h"

namespace {

// Configuration files are plain UTF-8 settings files at the path the user chose.
std::unique_ptr<wxFileConfig> OpenFile(const wxString& path) {
  wxFileName name(path);
  name.MakeAbsolute();  // a relative name would otherwise land in the home folder
  const TFileConfigParse tolerant;  // it parses the file that is already there
  return std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, name.GetFullPath(),
                                        wxEmptyString, wxCONFIG_USE_LOCAL_FILE, wxConvUTF8);
}

}  // namespace

void TConfiguration::ResetToDefault() { SetModified(); }

void TConfiguration::Load(wxConfigBase*) { ResetToDefault(); }

void TConfiguration::Save(wxConfigBase* store) const {
  store->Write("configurator_extra/just_read", just_read);
  store->Write("configurator_extra/just_written", just_written);
}

bool TConfiguration::LoadFromFile(const wxString& path) {
  wxLogNull quiet;  // the caller reports a failure in its own words
  // Read the whole file first: a file that cannot be opened or read must not
  // reset the configuration (wxFileConfig would read it as empty).
  wxFile file;
  if (!file.Open(path, wxFile::read)) return false;
  wxMemoryBuffer contents;
  char chunk[4096];
  for (;;) {
    const ssize_t got = file.Read(chunk, sizeof chunk);
    if (got == wxInvalidOffset) return false;
    if (got == 0) break;
    contents.AppendData(chunk, static_cast<size_t>(got));
  }
  wxMemoryInputStream stream(contents.GetData(), contents.GetDataLen());
  const TFileConfigParse tolerant;
  wxFileConfig store(stream, wxConvUTF8);
  Load(&store);
  return true;
}

bool TConfiguration::SaveToFile(const wxString& path) const {
  wxLogNull quiet;  // the caller reports the failure in its own words
  std::unique_ptr<wxFileConfig> file = OpenFile(path);
  Save(file.get());
  // wxFileConfig writes a temporary file beside the target and renames it over,
  // so the old file stays whole when writing fails.
  const bool written = file->Flush();
  if (!written) file->DisableAutoSave();
  return written;
}
