// An owned run of bytes with the text conversions the device texts use.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>

// Every buffer holds exactly its bytes: each append reallocates. Meant for
// short texts.
class TBuffer {
 public:
  TBuffer() = default;
  // Copies `length` bytes. Without bytes, holds `length` zero bytes for the
  // caller to fill; a length of 0 gives an empty buffer.
  TBuffer(const uint8_t* bytes, uint32_t length);
  TBuffer(const TBuffer& other);
  // The characters without a terminator, one byte each: Latin-1, '?' for a
  // character beyond it (as device texts are stored).
  explicit TBuffer(const wxString& text);
  explicit TBuffer(const wchar_t* text);
  // The bytes of the string as they are, without the terminator.
  explicit TBuffer(const char* text);

  TBuffer& operator=(const TBuffer& other);
  TBuffer& Append(const TBuffer& other);
  TBuffer& Append(uint8_t byte);
  // Shortens the buffer to `newLength` bytes, never lengthens it; returns the
  // length it has then.
  uint32_t Truncate(uint32_t newLength);
  // Byte by byte after ToLower: -1 when this buffer comes first, 1 when the
  // other does, 0 when equal; a buffer that is the start of the other comes first.
  int CmpNoCase(const TBuffer& other) const;
  // The lower-case of a plain ASCII letter; any other byte as it is.
  static uint8_t ToLower(uint8_t byte);

  // Null when empty.
  const uint8_t* GetData() const { return data.get(); }
  uint8_t* GetData() { return data.get(); }
  uint32_t GetLength() const { return length; }

 private:
  void Assign(const uint8_t* bytes, uint32_t count);

  std::unique_ptr<uint8_t[]> data;
  uint32_t length = 0;
};
