// Text formatting that is safe from any thread, and a small owned byte buffer.
#pragma once

#include <wx/string.h>

#include <cstdint>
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

// Owned byte buffer with exact-size storage; meant for short texts.
class TBuffer {
 public:
  TBuffer();
  // Copies `length` bytes; with no bytes given, allocates `length` zero bytes to fill.
  TBuffer(const uint8_t* bytes, uint32_t length);
  TBuffer(const TBuffer& other);
  explicit TBuffer(const wxString& text);  // its characters as Latin-1, no terminator
  explicit TBuffer(const char* text);
  explicit TBuffer(const wchar_t* text);   // converted to Latin-1; unconvertible gives empty
  ~TBuffer();

  TBuffer& operator=(const TBuffer& other);
  TBuffer& Append(const TBuffer& other);
  TBuffer& Append(uint8_t byte);
  uint32_t Truncate(uint32_t newLength);
  int CmpNoCase(const TBuffer& other) const;
  static uint8_t ToLower(uint8_t byte);

  const uint8_t* GetData() const { return data; }
  uint8_t* GetData() { return data; }
  uint32_t GetLength() const { return length; }

 private:
  void Assign(const uint8_t* bytes, uint32_t count);

  uint8_t* data = nullptr;
  uint32_t length = 0;
};
