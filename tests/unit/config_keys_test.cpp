// The key-table readers and writers: forms, fallbacks, device texts and keys of older files.
#include "config_keys.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <string>

namespace {

struct TRecord {
  uint8_t a = 0x12;
  uint16_t b = 0x3456;
  uint16_t c = 0;
  uint32_t d = 4000000000u;
  char text[5] = {'A', 'B', 'C', 'D', 'E'};
  uint16_t sub = 0x0001;
};

// One table for both directions, as a device kind writes it.
template <typename Record, typename Keys>
void ForEachKey(Record& r, Keys& keys) {
  keys.Hex8("a", r.a);
  keys.Hex16("b", r.b);
  keys.Hex16("group/c", r.c, r.b);
  keys.Dec32("group/d", r.d);
  keys.Text("text", r.text, 5);
  keys.LegacyHex16("old/lo", r.sub);
  keys.Hex16("old/sub0", r.sub);
  keys.RemoveLegacy("old/lo");
}

std::string Saved(const TRecord& r, const wxString& existing = wxString{}) {
  wxStringInputStream in(existing);
  wxFileConfig store(in);
  TConfigKeyWriter writer(&store);
  ForEachKey(r, writer);
  wxStringOutputStream out;
  store.Save(out);
  return out.GetString().ToStdString();
}

TRecord Loaded(const wxString& text) {
  wxStringInputStream in(text);
  wxFileConfig store(in);
  TRecord r;
  TConfigKeyReader reader(&store);
  ForEachKey(r, reader);
  return r;
}

TEST(ConfigKeys, WriterUsesEachFormInTableOrder) {
  EXPECT_EQ(Saved(TRecord()),
            "a=12\nb=3456\ntext=4142434445\n[group]\nc=0000\nd=4000000000\n[old]\nsub0=0001\n");
}

TEST(ConfigKeys, WriterRemovesTheOlderKeyAndKeepsForeignOnes) {
  EXPECT_EQ(Saved(TRecord(), "other=1\n[old]\nlo=0009\n"),
            "other=1\na=12\nb=3456\ntext=4142434445\n[old]\nsub0=0001\n[group]\nc=0000\n"
            "d=4000000000\n");
}

TEST(ConfigKeys, ReaderKeepsFieldsOfMissingKeysAndUsesExplicitFallbacks) {
  const TRecord r = Loaded("b=00FF\n");
  EXPECT_EQ(r.a, 0x12);
  EXPECT_EQ(r.b, 0x00FF);
  EXPECT_EQ(r.c, 0x00FF);  // falls back to the b just read
  EXPECT_EQ(r.d, 4000000000u);
  EXPECT_EQ(std::string(r.text, 5), "ABCDE");
  EXPECT_EQ(Loaded("b=00FF\n[group]\nc=0001\n").c, 0x0001);
}

TEST(ConfigKeys, OlderKeyIsReadBeforeTheKeyThatReplacesIt) {
  EXPECT_EQ(Loaded("[old]\nlo=0007\n").sub, 0x0007);
  EXPECT_EQ(Loaded("[old]\nlo=0007\nsub0=0008\n").sub, 0x0008);
}

TEST(ConfigKeys, DeviceTextsShorterThanTheirFieldArePaddedWithSpaces) {
  const struct {
    const char* file;
    const char* text;
  } cases[] = {
      {"", "ABCDE"},                  // missing: the field keeps its text
      {"text=\n", "     "},           // empty
      {"text=5A59\n", "ZY   "},       // short
      {"text=5A5\n", "Z    "},        // an odd digit supplies no byte
      {"text=303132333435\n", "01234"},  // longer than the field
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::string(Loaded(c.file).text, 5), c.text) << c.file;
}

}  // namespace
