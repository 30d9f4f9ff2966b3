// Typed values in settings stores, text formatting, the byte buffer and the
// product-type table.
#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "Nxx_const.h"
#include "byte_buffer.h"
#include "config_ext.h"
#include "wx_modification.h"

namespace {

// Parses the given text as if it were a file's key=value lines, so tests need no file on disk.
// wxFileConfig reads the stream in its constructor, so the stream may end with this function.
std::unique_ptr<wxFileConfig> StoreWith(const wxString& text) {
  wxStringInputStream input(text);
  return std::make_unique<wxFileConfig>(input);
}

// A missing key, or text that is not a number, gives back the default. Otherwise the target's
// width decides. A hex read takes at most two digits per byte, so "1FF" into 8 bits gives 0x1F. A
// decimal read keeps the low bits, so 300 becomes 300 - 256 = 44. A negative number keeps the
// default.
TEST(ConfigExtension, ReadsNumbers) {
  auto store = StoreWith("hex16=00FF\nzz=ZZ\nlong=1FF\ndec8=300\nneg=-1\nspaced= 42\ndec32=4294967295\n");
  EXPECT_EQ(TConfigExtension::ReadHex(store.get(), "missing", uint16_t{0x1234}), 0x1234);
  EXPECT_EQ(TConfigExtension::ReadHex(store.get(), "zz", uint16_t{0x1234}), 0x1234);
  EXPECT_EQ(TConfigExtension::ReadHex(store.get(), "hex16", uint16_t{0x1234}), 0x00FF);
  EXPECT_EQ(TConfigExtension::ReadHex(store.get(), "long", uint8_t{0}), 0x1F);  // two digits at most
  EXPECT_EQ(TConfigExtension::ReadDec(store.get(), "dec8", uint8_t{0}), 44);    // 300 cut to 8 bits
  EXPECT_EQ(TConfigExtension::ReadDec(store.get(), "neg", uint8_t{7}), 7);
  EXPECT_EQ(TConfigExtension::ReadDec(store.get(), "spaced", uint16_t{0}), 42);
  EXPECT_EQ(TConfigExtension::ReadDec(store.get(), "dec32", uint32_t{0}), 4294967295u);
}

// Hex is written zero-padded with two upper-case digits per byte of the type, so 1 as 32 bits
// becomes "00000001". Decimal has no padding. A zero-length array still writes its key, with empty
// text.
TEST(ConfigExtension, WritesExactTexts) {
  auto store = StoreWith("");
  TConfigExtension::WriteHex(store.get(), "h8", uint8_t{10});
  TConfigExtension::WriteHex(store.get(), "h16", uint16_t{0xAB});
  TConfigExtension::WriteHex(store.get(), "h32", uint32_t{1});
  TConfigExtension::WriteDec(store.get(), "d8", uint8_t{255});
  TConfigExtension::WriteDec(store.get(), "d32", uint32_t{4000000000u});
  const uint8_t bytes[] = {0x01, 0xAB, 0x00};
  TConfigExtension::WriteHexArray(store.get(), "array", 3, bytes);
  TConfigExtension::WriteHexArray(store.get(), "empty", 0, bytes);
  EXPECT_EQ(store->Read("h8", ""), "0A");
  EXPECT_EQ(store->Read("h16", ""), "00AB");
  EXPECT_EQ(store->Read("h32", ""), "00000001");
  EXPECT_EQ(store->Read("d8", ""), "255");
  EXPECT_EQ(store->Read("d32", ""), "4000000000");
  EXPECT_EQ(store->Read("array", "x"), "01AB00");
  EXPECT_EQ(store->Read("empty", "x"), "");
}

// Exactly `count` bytes are filled. A short text supplies its own bytes and zeros after them, not
// the defaults. A long text is cut off at count. A missing key copies the defaults, or zeros when
// none are given. A pair of digits that is not hex keeps that byte's old value, and its neighbours
// are still read.
TEST(ConfigExtension, ReadsByteArrays) {
  auto store = StoreWith("short=0102\nlong=0102030405\nbad=01ZZ03\n");
  const uint8_t defaults[] = {9, 9, 9, 9};
  uint8_t buffer[4] = {7, 7, 7, 7};
  TConfigExtension::ReadHexArray(store.get(), "short", 4, buffer, defaults);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 4), (std::vector<uint8_t>{1, 2, 0, 0}));
  TConfigExtension::ReadHexArray(store.get(), "long", 4, buffer);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
  TConfigExtension::ReadHexArray(store.get(), "missing", 4, buffer, defaults);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 4), (std::vector<uint8_t>{9, 9, 9, 9}));
  TConfigExtension::ReadHexArray(store.get(), "missing", 2, buffer);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 2), (std::vector<uint8_t>{0, 0}));
  uint8_t kept[3] = {5, 5, 5};
  TConfigExtension::ReadHexArray(store.get(), "bad", 3, kept);
  EXPECT_EQ(std::vector<uint8_t>(kept, kept + 3), (std::vector<uint8_t>{1, 5, 3}));
}

// Each of the eight threads formats into its own slot. Every slot must end with its own thread's
// number, so calls running at the same time must not see one another's arguments.
TEST(MyFormat, FormatsFromManyThreads) {
  std::vector<std::thread> threads;
  std::vector<wxString> results(8);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t, &results] {
      for (int i = 0; i < 500; ++i) results[t] = MyFormat("Can't open %s: %s\n", wxString("COM"), wxString::Format("%d", t));
    });
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(results[t], wxString::Format("Can't open COM: %d\n", t));
  // Outside text is only ever an argument.
  EXPECT_EQ(MyFormat("%s", wxString("100% %s %d")), "100% %s %d");
}

// Also checks that GetData() is null exactly when the length is 0. Every Buffer case below passes
// through this check.
std::vector<uint8_t> BytesOf(const TBuffer& buffer) {
  EXPECT_EQ(buffer.GetData() == nullptr, buffer.GetLength() == 0) << "no bytes exactly when empty";
  return buffer.GetData() ? std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetLength())
                          : std::vector<uint8_t>();
}

// A null pointer with a length gives that many zero bytes. A null string gives an empty buffer.
// Text is stored one byte per character in Latin-1, with '?' for any character Latin-1 cannot
// hold. Append returns the buffer, so calls can be chained.
TEST(Buffer, OperationsGiveExactBytes) {
  const uint8_t abc[] = {'A', 'B', 'C'};
  const struct {
    const char* name;
    std::function<TBuffer()> make;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", [] { return TBuffer(); }, {}},
      {"bytes", [&] { return TBuffer(abc, 3); }, {'A', 'B', 'C'}},
      {"length 0", [&] { return TBuffer(abc, 0); }, {}},
      {"no bytes, a length", [] { return TBuffer(nullptr, 4); }, {0, 0, 0, 0}},
      {"characters", [] { return TBuffer("Ab\xC4"); }, {'A', 'b', 0xC4}},
      {"no characters", [] { return TBuffer(static_cast<const char*>(nullptr)); }, {}},
      {"text, Latin-1", [] { return TBuffer(wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC")); },
       {'G', 'r', 0xFC, 0xDF, ' ', '?'}},
      {"wide text, Latin-1", [] { return TBuffer(L"\u00E9t\u00E9 \u4E2D"); }, {0xE9, 't', 0xE9, ' ', '?'}},
      {"empty wide text", [] { return TBuffer(L""); }, {}},
      {"no wide text", [] { return TBuffer(static_cast<const wchar_t*>(nullptr)); }, {}},
      {"append buffer and byte", [] { return TBuffer("AB").Append(TBuffer("cd")).Append(uint8_t{0}); },
       {'A', 'B', 'c', 'd', 0}},
      {"append empty", [] { return TBuffer("AB").Append(TBuffer()); }, {'A', 'B'}},
      {"append to empty", [] { return TBuffer().Append(uint8_t{'x'}); }, {'x'}},
      {"append itself", [] {
         // Source and target are the same object here. The appended bytes must be the two held
         // before the call, so "ab" becomes "abab".
         TBuffer b("ab");
         return b.Append(b);
       }, {'a', 'b', 'a', 'b'}},
      {"truncate shorter", [] {
         TBuffer b("abcdef");
         // Truncate returns the length the buffer has afterwards. A length above the current one
         // changes nothing: 10 on "abc" returns 3.
         EXPECT_EQ(b.Truncate(2), 2u);
         return b;
       }, {'a', 'b'}},
      {"truncate never lengthens", [] {
         TBuffer b("abc");
         EXPECT_EQ(b.Truncate(10), 3u);
         EXPECT_EQ(b.Truncate(3), 3u);
         return b;
       }, {'a', 'b', 'c'}},
      {"truncate to nothing", [] {
         TBuffer b("abc");
         EXPECT_EQ(b.Truncate(0), 0u);
         return b;
       }, {}},
      {"copy is deep", [] {
         TBuffer original("abc");
         TBuffer copy(original);
         // The original keeps its three bytes only if the copy has storage of its own.
         copy.GetData()[0] = 'X';
         copy.Append(uint8_t{'!'});
         return original;
       }, {'a', 'b', 'c'}},
      {"assignment is deep", [] {
         TBuffer original("abc");
         TBuffer assigned("a longer text");
         // The target held more bytes than the source. Afterwards it holds exactly "abc", and a
         // later write to the source does not reach it.
         assigned = original;
         original.GetData()[1] = 'X';
         return assigned;
       }, {'a', 'b', 'c'}},
      {"assignment to itself", [] {
         TBuffer b("abc");
         TBuffer& same = b;
         b = same;
         return b;
       }, {'a', 'b', 'c'}},
  };
  for (const auto& c : cases) EXPECT_EQ(BytesOf(c.make()), c.bytes) << c.name;
}

// Only A-Z is folded to a-z before bytes are compared, and the result is -1, 0 or 1. A prefix
// sorts first. After folding, 'Z' becomes 'z' (0x7A), which sorts after '[' (0x5B). Bytes above
// 0x7F are compared unchanged, so 0xC4 < 0xE4.
TEST(Buffer, CmpNoCaseFoldsOnlyAsciiLetters) {
  const struct {
    const char* mine;
    const char* theirs;
    int result;
  } cases[] = {
      {"ABC", "abc", 0},    {"abc", "ABC", 0},   {"", "", 0},        {"ab", "abc", -1},
      {"abc", "ab", 1},     {"", "a", -1},       {"abd", "ABC", 1},  {"ABC", "abd", -1},
      {"aBc", "AbC", 0},    {"Z", "[", 1},       {"[", "z", -1},     {"\xC4", "\xE4", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TBuffer(c.mine).CmpNoCase(TBuffer(c.theirs)), c.result) << c.mine << " / " << c.theirs;
  EXPECT_EQ(TBuffer::ToLower('Q'), 'q');
  EXPECT_EQ(TBuffer::ToLower('q'), 'q');
  EXPECT_EQ(TBuffer::ToLower('@'), '@');
  EXPECT_EQ(TBuffer::ToLower(0xC4), 0xC4);
}

// Known codes have rows of their own. 255 maps to row 0, and a code with no row, such as 16, maps
// to row 1. The address check shows that GetProductTypeItem returns the table's own row.
TEST(ProductTypes, Lookup) {
  const struct {
    uint8_t code;
    int index;
    const char* caption;
    const char* shortCaption;
  } cases[] = {{1, 3, "Zeltrix", "Zel"}, {2, 4, "Quadrix", "Qdr"}, {0, 2, "none", ""},
               {255, 0, "not specified type", "?"}, {16, 1, "unknown type", "?"}};
  for (const auto& c : cases) {
    const int index = TConstants_Nxx::GetIndexOfThisProductType(c.code);
    EXPECT_EQ(index, c.index);
    EXPECT_STREQ(TConstants_Nxx::PRODUCT_TYPE_LIST[index].caption, c.caption);
    EXPECT_STREQ(TConstants_Nxx::PRODUCT_TYPE_LIST[index].shortCaption, c.shortCaption);
    EXPECT_EQ(&TConstants_Nxx::GetProductTypeItem(c.code), &TConstants_Nxx::PRODUCT_TYPE_LIST[c.index]);
  }
  EXPECT_EQ(TConstants_Nxx::SafeIndex(-1, 0), 0);
  EXPECT_EQ(TConstants_Nxx::SafeIndex(4, 0), 4);
}

}  // namespace
