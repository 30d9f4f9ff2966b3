#include "Nxx_configuration.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <memory>

#include "atomic_file.h"
#include "file_config_parse.h"
#include "system_error_text.h"
#include "utf8_file_conv.h"

namespace {

// The whole file, read before anything is parsed: a file that cannot be read
// must neither reset a configuration nor be saved over as if it were empty.
// False with errno set when it cannot be read.
bool ReadWholeFile(const wxString& path, wxMemoryBuffer& contents) {
  // Not blocking: a pipe under the chosen name must not hold the program.
  const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  const bool known = ::fstat(fd, &info) == 0;
  if (!known || !S_ISREG(info.st_mode)) {
    const int error = !known ? errno : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = error;
    return false;
  }
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      errno = error;
      return false;
    }
    if (got == 0) break;
    contents.AppendData(chunk, static_cast<size_t>(got));
  }
  ::close(fd);
  return true;
}

// A settings object over the file's text; nothing written back on its own.
std::unique_ptr<wxFileConfig> ParseFile(const wxMemoryBuffer& contents) {
  wxMemoryInputStream stream(contents.GetData(), contents.GetDataLen());
  const TFileConfigParse tolerant;
  auto store = std::make_unique<wxFileConfig>(stream, TUtf8FileConv());
  store->DisableAutoSave();
  return store;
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
  wxMemoryBuffer contents;
  if (!ReadWholeFile(path, contents)) return false;
  Load(ParseFile(contents).get());
  return true;
}

bool TConfiguration::SaveToFile(const wxString& path, wxString* reason) const {
  wxLogNull quiet;  // the caller reports the failure in its own words
  wxFileName name(path);
  name.MakeAbsolute();  // a relative name would otherwise land in the home folder
  const wxString absolute = name.GetFullPath();
  // The entries this kind does not write stay: start from what the file holds.
  wxMemoryBuffer contents;
  if (!ReadWholeFile(absolute, contents) && errno != ENOENT) {
    if (reason) *reason = SystemErrorText(errno);
    return false;
  }
  std::unique_ptr<wxFileConfig> store = ParseFile(contents);
  Save(store.get());
  const wxString error = SaveFileConfig(*store, absolute, TNewFileMode::USUAL);
  if (reason) *reason = error;
  return error.empty();
}
