// Device texts: the devices store and show one byte per character, the byte
// being the character's Latin-1 code. These two functions are the only way
// between such bytes and the programs' texts.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

// The text of `count` bytes: every byte is the character of its value, so
// every byte, NUL and control bytes included, keeps its place.
wxString Latin1ToText(const uint8_t* bytes, size_t count);

// Stores the first `capacity` characters of `text`, one byte each; a character
// beyond Latin-1 becomes '?', so the rest of the text keeps its place. Returns
// the number of bytes stored; the bytes after them are left as they are.
size_t TextToLatin1(const wxString& text, uint8_t* bytes, size_t capacity);

// The same for the devices' fixed-width char fields.
inline wxString Latin1ToText(const char* bytes, size_t count) {
  return Latin1ToText(reinterpret_cast<const uint8_t*>(bytes), count);
}
inline size_t TextToLatin1(const wxString& text, char* bytes, size_t capacity) {
  return TextToLatin1(text, reinterpret_cast<uint8_t*>(bytes), capacity);
}
