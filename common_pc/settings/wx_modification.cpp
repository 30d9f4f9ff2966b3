#include "wx_modification.h"

#include <wx/strconv.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace detail {
std::mutex& FormatMutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace detail

TBuffer::TBuffer() = default;

TBuffer::TBuffer(const uint8_t* bytes, uint32_t count) { Assign(bytes, count); }

TBuffer::TBuffer(const TBuffer& other) { Assign(other.data, other.length); }

TBuffer::TBuffer(const wxString& text) {
  const wxCharBuffer latin1 = text.mb_str(wxConvISO8859_1);
  Assign(reinterpret_cast<const uint8_t*>(latin1.data()), static_cast<uint32_t>(latin1.length()));
}

TBuffer::TBuffer(const char* text) {
  if (text) Assign(reinterpret_cast<const uint8_t*>(text), static_cast<uint32_t>(std::strlen(text)));
}

TBuffer::TBuffer(const wchar_t* text) {
  if (!text) return;
  const wxCharBuffer latin1 = wxConvISO8859_1.cWC2MB(text);
  // A text that does not fit the single-byte code page gives an empty buffer.
  if (latin1.data() && latin1.length() == std::wcslen(text))
    Assign(reinterpret_cast<const uint8_t*>(latin1.data()), static_cast<uint32_t>(latin1.length()));
}

TBuffer::~TBuffer() { delete[] data; }

TBuffer& TBuffer::operator=(const TBuffer& other) {
  if (this != &other) Assign(other.data, other.length);
  return *this;
}

void TBuffer::Assign(const uint8_t* bytes, uint32_t count) {
  uint8_t* fresh = count ? new uint8_t[count]() : nullptr;
  if (count && bytes) std::memcpy(fresh, bytes, count);
  delete[] data;
  data = fresh;
  length = count;
}

TBuffer& TBuffer::Append(const TBuffer& other) {
  if (other.length == 0) return *this;
  const uint32_t total = length + other.length;
  uint8_t* fresh = new uint8_t[total];
  if (length) std::memcpy(fresh, data, length);
  std::memcpy(fresh + length, other.data, other.length);
  delete[] data;
  data = fresh;
  length = total;
  return *this;
}

TBuffer& TBuffer::Append(uint8_t byte) { return Append(TBuffer(&byte, 1)); }

uint32_t TBuffer::Truncate(uint32_t newLength) {
  if (newLength < length) {
    TBuffer shorter(data, newLength);
    *this = shorter;
  }
  return length;
}

uint8_t TBuffer::ToLower(uint8_t byte) {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<uint8_t>(byte - 'A' + 'a') : byte;
}

int TBuffer::CmpNoCase(const TBuffer& other) const {
  const uint32_t common = std::min(length, other.length);
  for (uint32_t i = 0; i < common; ++i) {
    const uint8_t mine = ToLower(data[i]);
    const uint8_t theirs = ToLower(other.data[i]);
    if (mine != theirs) return mine < theirs ? -1 : 1;
  }
  if (length == other.length) return 0;
  return length < other.length ? -1 : 1;
}
