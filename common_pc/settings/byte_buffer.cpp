/*
 * Implements TBuffer on one heap array sized exactly to its bytes. Every constructor, assignment
 * and truncation goes through Assign, which allocates a fresh zero-filled array and copies into
 * it. Append builds a new array that holds both runs.
 */
#include "byte_buffer.h"

#include <algorithm>
#include <cstring>

#include "latin1_text.h"

TBuffer::TBuffer(const uint8_t* bytes, uint32_t length) { Assign(bytes, length); }

TBuffer::TBuffer(const TBuffer& other) { Assign(other.data.get(), other.length); }

TBuffer::TBuffer(const wxString& text) {
  Assign(nullptr, static_cast<uint32_t>(text.length()));
  // Assign has already sized the array to the text's character count and zero-filled it, so
  // TextToLatin1 only writes into room that exists.
  TextToLatin1(text, data.get(), length);
}

TBuffer::TBuffer(const wchar_t* text) : TBuffer(text != nullptr ? wxString(text) : wxString()) {}

TBuffer::TBuffer(const char* text) {
  // A null pointer leaves the default empty buffer, with nothing allocated.
  if (text != nullptr)
    Assign(reinterpret_cast<const uint8_t*>(text), static_cast<uint32_t>(std::strlen(text)));
}

TBuffer& TBuffer::operator=(const TBuffer& other) {
  if (this != &other) Assign(other.data.get(), other.length);
  return *this;
}

void TBuffer::Assign(const uint8_t* bytes, uint32_t count) {
  // The value-initialising new zeroes the bytes, which is what a null `bytes` leaves behind; a
  // count of 0 allocates nothing, so GetData then returns null.
  std::unique_ptr<uint8_t[]> fresh(count != 0 ? new uint8_t[count]() : nullptr);
  if (count != 0 && bytes != nullptr) std::memcpy(fresh.get(), bytes, count);
  data = std::move(fresh);
  length = count;
}

TBuffer& TBuffer::Append(const TBuffer& other) {
  if (other.length == 0) return *this;
  // Both runs are copied before the old bytes go: `other` may be this buffer.
  const uint32_t total = length + other.length;
  std::unique_ptr<uint8_t[]> fresh(new uint8_t[total]);
  if (length != 0) std::memcpy(fresh.get(), data.get(), length);
  std::memcpy(fresh.get() + length, other.data.get(), other.length);
  data = std::move(fresh);
  length = total;
  return *this;
}

TBuffer& TBuffer::Append(uint8_t byte) { return Append(TBuffer(&byte, 1)); }

uint32_t TBuffer::Truncate(uint32_t newLength) {
  // Assign copies from the old array into the fresh one before releasing it, so its own data can
  // be the source; a new length of 0 frees the array.
  if (newLength < length) Assign(data.get(), newLength);
  return length;
}

uint8_t TBuffer::ToLower(uint8_t byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<uint8_t>(byte - 'A' + 'a') : byte;
}

int TBuffer::CmpNoCase(const TBuffer& other) const {
  // For example "ab" against "ABc": both bytes match after ToLower, so the shorter buffer comes
  // first and the result is -1.
  const uint32_t common = std::min(length, other.length);
  for (uint32_t i = 0; i < common; ++i) {
    const uint8_t mine = ToLower(data[i]);
    const uint8_t theirs = ToLower(other.data[i]);
    if (mine != theirs) return mine < theirs ? -1 : 1;
  }
  if (length == other.length) return 0;
  return length < other.length ? -1 : 1;
}
