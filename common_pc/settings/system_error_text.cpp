#include "system_error_text.h"

#include <errno.h>
#include <string.h>

#include "wx_modification.h"

namespace {

// The text strerror_r gives, whichever of its two variants the C library has.
[[maybe_unused]] const char* StrerrorResult(int result, const char* buffer) {
  return result == 0 ? buffer : nullptr;
}
[[maybe_unused]] const char* StrerrorResult(const char* result, const char*) { return result; }

}  // namespace

wxString SystemErrorText(int error) {
  const int saved = errno;
  char buffer[256] = "";
  const char* text = StrerrorResult(strerror_r(error, buffer, sizeof buffer), buffer);
  wxString message = (text && *text) ? wxString(text, wxConvLibc) : wxString();
  if (message.empty()) message = MyFormat("error %d", error);
  errno = saved;
  return message;
}
