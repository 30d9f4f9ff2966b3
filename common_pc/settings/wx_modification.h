// Text formatting that is safe from any thread.
#pragma once

#include <wx/string.h>

#include <mutex>

namespace detail {
// One process-wide lock for all formatting: the controller's worker threads
// build error texts while the user-interface thread formats its own.
std::mutex& FormatMutex();
}  // namespace detail

// printf-style formatting into a new text. Only ever pass outside text
// (device, file or system texts) as an argument, never as the format.
template <typename... Args>
wxString MyFormat(const wxFormatString& format, Args... args) {
  std::lock_guard<std::mutex> lock(detail::FormatMutex());
  return wxString::Format(format, args...);
}

inline wxString MyFormat(const wxFormatString& format) {
  std::lock_guard<std::mutex> lock(detail::FormatMutex());
  return wxString::Format(format);
}
