// Configuration files: what is written, what a load keeps, and the flags.
#include <gtest/gtest.h>

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include "Nxx_configuration.h"

namespace {

// A configuration of two keys, standing in for a device kind.
class TwoKeyConfiguration : public TConfiguration {
 public:
  // Calls ResetToDefault in the body, after the base is built, so this override runs and the
  // fields start at 5 and 0x0F. A call made from the base constructor would reach only the base
  // version.
  TwoKeyConfiguration() { ResetToDefault(); }
  void ResetToDefault() override {
    TConfiguration::ResetToDefault();
    level = 5;
    mask = 0x0F;
  }
  // Each key is read with the field's current value as its fallback. Since LoadFromFile gives 5,
  // not 99, for a missing level, the fields must already hold their defaults when Load runs.
  void Load(wxConfigBase* store) override {
    TConfiguration::Load(store);
    level = ReadDec(store, "level", level);
    mask = ReadHex(store, "mask", mask);
  }
  // Writes level in decimal and mask in hex, which is why the saved file reads level=12 and
  // mask=BEEF.
  void Save(wxConfigBase* store) const override {
    TConfiguration::Save(store);
    WriteDec(store, "level", level);
    WriteHex(store, "mask", mask);
  }
  uint8_t level;
  uint16_t mask;
};

class ConfigurationFileTest : public ::testing::Test {
 protected:
  // Replacing the unique temporary file with a folder of the same name gives each test an empty
  // folder of its own. TearDown removes that folder and everything in it.
  void SetUp() override {
    folder = wxFileName::CreateTempFileName("cfg");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
  }
  void TearDown() override { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

  wxString Path(const wxString& name) const { return folder + "/" + name; }
  static wxString Contents(const wxString& path) {
    wxString text;
    wxFFile(path).ReadAll(&text);
    return text;
  }
  // The wxFFile is a temporary, so the file is written and closed before the next statement reads
  // it.
  static void WriteText(const wxString& path, const wxString& text) { wxFFile(path, "w").Write(text); }

  wxString folder;
};

TEST_F(ConfigurationFileTest, SavedFileHoldsTheKeysAndTheFlags) {
  TwoKeyConfiguration configuration;
  configuration.level = 12;
  configuration.mask = 0xBEEF;
  configuration.SetJustRead();
  ASSERT_TRUE(configuration.SaveToFile(Path("a.Qdr")));
  EXPECT_EQ(Contents(Path("a.Qdr")),
            "level=12\nmask=BEEF\n[configurator_extra]\njust_read=1\njust_written=0\n");
}

TEST_F(ConfigurationFileTest, LoadClearsFlagsAndDefaultsMissingKeys) {
  WriteText(Path("b.Qdr"), "mask=0102\n[configurator_extra]\njust_read=1\n");
  TwoKeyConfiguration configuration;
  configuration.level = 99;
  configuration.SetJustRead();
  ASSERT_TRUE(configuration.LoadFromFile(Path("b.Qdr")));
  EXPECT_EQ(configuration.level, 5);  // the default, not the previous value
  EXPECT_EQ(configuration.mask, 0x0102);
  // Both flags end false, even though the file holds just_read=1 and SetJustRead was called.
  EXPECT_FALSE(configuration.IsJustRead());
  EXPECT_FALSE(configuration.IsJustWritten());

  EXPECT_TRUE(configuration.LoadFromFile(Path("b.Qdr")));

  // A file without one key of this kind is still a configuration file.
  WriteText(Path("foreign.cfg"), "cat_baud_rate=4800\n");
  // Even a file with none of this kind's keys puts the fields back to 5 and 0x0F.
  configuration.level = 1;
  EXPECT_TRUE(configuration.LoadFromFile(Path("foreign.cfg")));
  EXPECT_EQ(configuration.level, 5);
  EXPECT_EQ(configuration.mask, 0x0F);
}

// Each name fails in its own way: missing, a folder, or a path through a missing folder. In every
// case the configuration, including its just-read flag, is left exactly as it was set.
TEST_F(ConfigurationFileTest, AFileThatCannotBeReadIsRefusedAndChangesNothing) {
  wxFileName::Mkdir(Path("a-folder.Qdr"));
  const char* const unreadable[] = {"does-not-exist.Qdr", "a-folder.Qdr", "no-such-folder/e.Qdr"};
  for (const char* name : unreadable) {
    SCOPED_TRACE(name);
    TwoKeyConfiguration configuration;
    configuration.level = 1;
    configuration.mask = 0x1234;
    configuration.SetJustRead();
    EXPECT_FALSE(configuration.LoadFromFile(Path(name)));
    EXPECT_EQ(configuration.level, 1);
    EXPECT_EQ(configuration.mask, 0x1234);
    EXPECT_TRUE(configuration.IsJustRead());
  }
}

// The old level is replaced by the current 5, and the other kind's key survives. So a save updates
// the existing file instead of writing only this kind's keys.
TEST_F(ConfigurationFileTest, SavingKeepsOtherKindsKeys) {
  WriteText(Path("c.cfg"), "cat_baud_rate=4800\nlevel=1\n");
  TwoKeyConfiguration configuration;
  ASSERT_TRUE(configuration.SaveToFile(Path("c.cfg")));
  const wxString text = Contents(Path("c.cfg"));
  EXPECT_NE(text.Find("cat_baud_rate=4800"), wxNOT_FOUND);
  EXPECT_NE(text.Find("level=5"), wxNOT_FOUND);
  EXPECT_EQ(text.Find("level=1"), wxNOT_FOUND);
}

// wx asserts on a line without a key; in the programs that is a debugging
// pop-up. Loading and saving such a file passes over it, and only it.
TEST_F(ConfigurationFileTest, ALineWithoutAKeyIsPassedOverQuietly) {
  // A lambda without captures is needed to fit wxAssertHandler_t, so it counts in a static. The
  // static is reset here because it keeps its value across runs.
  static int assertions;
  assertions = 0;
  const wxAssertHandler_t previous =
      wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&,
                            const wxString&) { ++assertions; });
  // The lines without a key stand at the top, indented with spaces, and inside a group. The
  // level=7 between them must still be read.
  WriteText(Path("e.Qdr"), "=1\nlevel=7\n  = 3\n[configurator_extra]\n=x\n");
  TwoKeyConfiguration configuration;
  EXPECT_TRUE(configuration.LoadFromFile(Path("e.Qdr")));
  EXPECT_EQ(configuration.level, 7);
  configuration.level = 9;
  EXPECT_TRUE(configuration.SaveToFile(Path("e.Qdr")));
  EXPECT_EQ(assertions, 0);
  TwoKeyConfiguration reloaded;
  EXPECT_TRUE(reloaded.LoadFromFile(Path("e.Qdr")));
  EXPECT_EQ(reloaded.level, 9);
  EXPECT_EQ(assertions, 0);

  // A deliberate failure shows the handler really was installed, so the zero counts above mean
  // that no assertion happened.
  wxFAIL_MSG("any other assertion still reaches the handler");
  EXPECT_EQ(assertions, 1);
  wxSetAssertHandler(previous);
}

TEST_F(ConfigurationFileTest, UnwritablePlaceIsReportedWithTheSystemsReason) {
  TwoKeyConfiguration configuration;
  wxString reason;
  EXPECT_FALSE(configuration.SaveToFile(Path("no-such-folder/d.Qdr"), &reason));
  // The reason is the C library's text for the error, converted with the locale's encoding.
  EXPECT_EQ(reason, wxString(strerror(ENOENT), wxConvLibc));
}

// Some Windows editors start a UTF-8 file with a byte-order mark; the first
// key must not be lost to it, and a save writes the file back without it.
TEST_F(ConfigurationFileTest, AByteOrderMarkAtTheStartIsSkipped) {
  {
    wxFFile file(Path("bom.Qdr"), "wb");
    const char text[] = "\xEF\xBB\xBFlevel=9\nmask=00A0\n";
    // Binary mode, and sizeof minus the terminating zero, put exactly the mark bytes and the two
    // keys on disk.
    file.Write(text, sizeof text - 1);
  }
  TwoKeyConfiguration configuration;
  ASSERT_TRUE(configuration.LoadFromFile(Path("bom.Qdr")));
  EXPECT_EQ(configuration.level, 9);
  EXPECT_EQ(configuration.mask, 0x00A0);
  configuration.level = 10;
  ASSERT_TRUE(configuration.SaveToFile(Path("bom.Qdr")));
  EXPECT_EQ(Contents(Path("bom.Qdr")),
            "level=10\nmask=00A0\n[configurator_extra]\njust_read=0\njust_written=0\n");
}

// Something that exists under the name but cannot be read as a file is not
// saved over as if it were empty, and a pipe does not hold the program.
TEST_F(ConfigurationFileTest, AFolderOrAPipeIsNeitherLoadedNorSavedOver) {
  wxFileName::Mkdir(Path("folder.Qdr"));
  ASSERT_EQ(::mkfifo(Path("pipe.Qdr").fn_str(), 0600), 0);
  const struct {
    const char* name;
    int error;
  } cases[] = {{"folder.Qdr", EISDIR}, {"pipe.Qdr", EINVAL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TwoKeyConfiguration configuration;
    configuration.level = 42;
    EXPECT_FALSE(configuration.LoadFromFile(Path(c.name)));
    EXPECT_EQ(configuration.level, 42);
    wxString reason;
    EXPECT_FALSE(configuration.SaveToFile(Path(c.name), &reason));
    EXPECT_EQ(reason, wxString(strerror(c.error), wxConvLibc));
  }
  // The failed save left the folder in place.
  EXPECT_TRUE(wxDirExists(Path("folder.Qdr")));
}

TEST_F(ConfigurationFileTest, RelativeNameStaysInTheWorkingFolder) {
  const wxString previous = wxGetCwd();
  wxSetWorkingDirectory(folder);
  TwoKeyConfiguration configuration;
  EXPECT_TRUE(configuration.SaveToFile("relative.Qdr"));
  // The earlier folder is restored before the check, so later tests run where they expect even if
  // this check fails.
  wxSetWorkingDirectory(previous);
  EXPECT_TRUE(wxFileExists(Path("relative.Qdr")));
}

// SetJustWritten clears just-read, and ResetToDefault clears just-written.
TEST(ConfigurationFlags, AtMostOneIsSet) {
  TwoKeyConfiguration configuration;
  configuration.SetJustRead();
  EXPECT_TRUE(configuration.IsJustRead());
  configuration.SetJustWritten();
  EXPECT_FALSE(configuration.IsJustRead());
  EXPECT_TRUE(configuration.IsJustWritten());
  configuration.ResetToDefault();
  EXPECT_FALSE(configuration.IsJustWritten());
}

}  // namespace
