// Device texts: bytes to characters and back, one byte per character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "latin1_text.h"

namespace {

// Each char is converted to uint8_t, so a char holding a negative value such as '\xFC' still
// becomes byte 0xFC, and the expected byte strings below keep their values.
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Every byte value from 0 to 255 appears once, in order. The text must have one character per
// byte, each with the byte's own code. Converting that text back must store all 256 bytes and give
// the same buffer.
TEST(Latin1Text, EveryByteIsTheCharacterOfItsValueAndComesBack) {
  std::vector<uint8_t> all(256);
  for (int value = 0; value < 256; ++value) all[value] = static_cast<uint8_t>(value);

  const wxString text = Latin1ToText(all.data(), all.size());
  ASSERT_EQ(text.length(), 256u);
  for (int value = 0; value < 256; ++value)
    EXPECT_EQ(static_cast<int>(text[value].GetValue()), value) << "byte " << value;

  // The buffer is prefilled with 0xAA so that a position TextToLatin1 left unwritten would differ
  // from `all`. The one exception is position 0xAA, which holds that value anyway.
  std::vector<uint8_t> back(256, 0xAA);
  EXPECT_EQ(TextToLatin1(text, back.data(), back.size()), 256u);
  EXPECT_EQ(back, all);
}

// Each length is given explicitly because the case {"A\0B", 3} would be cut at the zero if
// wxString took only the pointer.
TEST(Latin1Text, BytesGiveTheseCharacters) {
  const struct {
    std::string bytes;
    const wchar_t* text;
    size_t length;
  } cases[] = {
      {"", L"", 0},
      {"OK1ABC  ", L"OK1ABC  ", 8},
      {"Gr\xFC\xDF", L"Gr\u00FC\u00DF", 4},
      {std::string("A\0B", 3), L"A\0B", 3},
      {"\x7F\x80\x9F\xA0\xFF", L"\u007F\u0080\u009F\u00A0\u00FF", 5},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> bytes = Bytes(c.bytes);
    EXPECT_EQ(Latin1ToText(bytes.data(), bytes.size()), wxString(c.text, c.length));
    // This is the char overload with the same bytes. Codes 0x80 and above, which are negative in a
    // signed char, must still give U+0080 to U+00FF.
    EXPECT_EQ(Latin1ToText(c.bytes.data(), c.bytes.size()), wxString(c.text, c.length));
  }
}

TEST(Latin1Text, TextsGiveTheseBytesAndKeepTheRest) {
  const struct {
    const wchar_t* text;
    size_t capacity;
    std::string expected;  // the whole buffer of `capacity` bytes, first filled with '#'
    size_t stored;
  } cases[] = {
      {L"", 4, "####", 0},
      {L"OK1ABC", 8, "OK1ABC##", 6},
      {L"Gr\u00FC\u00DF", 4, "Gr\xFC\xDF", 4},
      {L"ABCDEF", 3, "ABC", 3},                        // cut to the field
      {L"\u20AC 5", 4, "? 5#", 3},                     // euro sign
      {L"\u00FF\u0100", 2, "\xFF?", 2},                // the first code beyond Latin-1
      {L"\u4E2D\u6587.", 3, "??.", 3},                 // one '?' per character
      {L"a\U0001F600b", 4, "a?b#", 3},                 // beyond the basic plane too
      {L"ABC", 0, "", 0},
  };
  for (const auto& c : cases) {
    // A std::string gives a char buffer, which exercises the char overload; the vector below
    // exercises the uint8_t overload with the same case.
    std::string field(c.capacity, '#');
    EXPECT_EQ(TextToLatin1(c.text, field.data(), field.size()), c.stored) << c.expected;
    EXPECT_EQ(field, c.expected);

    std::vector<uint8_t> bytes(c.capacity, '#');
    EXPECT_EQ(TextToLatin1(c.text, bytes.data(), bytes.size()), c.stored);
    EXPECT_EQ(bytes, Bytes(c.expected));
  }
}

}  // namespace
