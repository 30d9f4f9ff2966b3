// Saving a file whole or not at all: a save killed at any moment leaves the
// old or the new content; a failed save keeps the old file and says why;
// links are written through; modes are kept or chosen as for a new file.
#include <gtest/gtest.h>

#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/fileconf.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "atomic_file.h"

namespace {

namespace fs = std::filesystem;

std::string FileContent(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteDirectly(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// The C library's own text for an error number, for the expected messages.
wxString Reason(int error) { return wxString(strerror(error), wxConvLibc); }

// A text of many lines, different for each `mark`, so that a torn or mixed
// file shows.
std::string Contents(char mark, size_t lines) {
  std::string text;
  for (size_t i = 0; i < lines; ++i) text += std::string(60, mark) + "=" + std::to_string(i) + "\n";
  return text;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(getenv("HOME")) / "atomic";  // the test run's own temporary home
    fs::remove_all(folder);
    fs::create_directory(folder);
    target = folder + "/station.Zel";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder, ignored);
  }

  std::string folder;
  std::string target;
};

TEST_F(AtomicFileTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewContentWhole) {
  // Big enough that a save takes a while, so that kills land in every step.
  const std::string first = Contents('a', 2000);
  const std::string second = Contents('b', 1500);
  WriteDirectly(target, first);
  // The kills spread over two of a child's save as this build and machine
  // take it (a sanitizer build forks and saves many times slower): measured
  // once, from the fork to the child's end after one save.
  const auto start = std::chrono::steady_clock::now();
  const pid_t timed = ::fork();
  ASSERT_GE(timed, 0);
  if (timed == 0) {
    ReplaceFileContents(target, first, TNewFileMode::USUAL);
    ::_exit(0);
  }
  int timedStatus = 0;
  ASSERT_EQ(::waitpid(timed, &timedStatus, 0), timed);
  const auto oneSaveUs =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayUs(0, static_cast<int>(std::max<long long>(4000, 2 * oneSaveUs)));
  int sawFirst = 0, sawSecond = 0;
  const int KILLS = 300;
  for (int kill = 0; kill < KILLS; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves one content and then the other until killed (or 10 s, so that a
      // child the parent lost track of still ends).
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      for (int i = 0; std::chrono::steady_clock::now() < end; ++i)
        ReplaceFileContents(target, i % 2 ? first : second, TNewFileMode::USUAL);
      ::_exit(0);
    }
    // The random moment of the kill is what this test is about.
    ::usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string now = FileContent(target);
    ASSERT_TRUE(now == first || now == second)
        << "kill " << kill << ": the file holds " << now.size() << " bytes of neither content";
    (now == first ? sawFirst : sawSecond)++;
  }
  // The kills landed at different moments: both contents were seen.
  EXPECT_GT(sawFirst, 0);
  EXPECT_GT(sawSecond, 0);
  // What a kill left behind only ever sits under a hidden temporary name.
  for (const std::string& name : FolderNames(folder)) {
    if (name != "station.Zel") {
      EXPECT_EQ(name.rfind(".station.Zel.", 0), 0u) << name;
    }
  }
}

// Each case breaks the save in its own way; the old file stays and the reason
// is the system's.
struct FailureCase {
  const char* name;
  int error;
  // Prepares the folder; returns the path to save to.
  std::string (*prepare)(const std::string& folder);
};

const FailureCase FAILURES[] = {
    {"MissingFolder", ENOENT, [](const std::string& folder) { return folder + "/no/such/x.Zel"; }},
    {"TargetIsAFolder", EISDIR,
     [](const std::string& folder) {
       fs::create_directory(folder + "/x.Zel");
       std::ofstream(folder + "/x.Zel/inside") << "kept";
       return folder + "/x.Zel";
     }},
    {"FolderOnAPathThroughAFile", ENOTDIR,
     [](const std::string& folder) {
       std::ofstream(folder + "/file") << "kept";
       return folder + "/file/x.Zel";
     }},
};

class AtomicFileFailureTest : public AtomicFileTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AtomicFileFailureTest, TheOldFileStaysAndTheReasonIsTheSystems) {
  WriteDirectly(target, "old=1\n");
  const std::string path = GetParam().prepare(folder);
  const std::vector<std::string> prepared = FolderNames(folder);
  EXPECT_EQ(ReplaceFileContents(path, "new=2\n", TNewFileMode::USUAL), Reason(GetParam().error));
  EXPECT_EQ(FileContent(target), "old=1\n");
  EXPECT_EQ(FolderNames(folder), prepared) << "nothing left behind";
  if (fs::is_directory(path)) {
    EXPECT_EQ(FileContent(path + "/inside"), "kept");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileFailureTest, ::testing::ValuesIn(FAILURES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicFileTest, AFullDiskKeepsTheOldFileAndSaysWhy) {
  // The file size limit stands in for a full disk: writing past it fails with
  // EFBIG (the signal it would send is ignored), as root too. In a child, so
  // that the limit does not stay with the test program.
  const std::string old = Contents('o', 10);
  WriteDirectly(target, old);
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const wxString reason = ReplaceFileContents(target, Contents('n', 1000), TNewFileMode::USUAL);
    const std::string text(reason.utf8_str());
    if (::write(pipeFds[1], text.data(), text.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string reason;
  char chunk[256];
  for (ssize_t got; (got = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;) reason.append(chunk, got);
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(wxString::FromUTF8(reason), Reason(EFBIG));
  EXPECT_EQ(FileContent(target), old);
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"station.Zel"});
}

TEST_F(AtomicFileTest, AReadOnlyFolderKeepsTheOldFileAndSaysWhy) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder; the other cases cover the failure";
  WriteDirectly(target, "old=1\n");
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(ReplaceFileContents(target, "new=2\n", TNewFileMode::USUAL), Reason(EACCES));
  EXPECT_EQ(FileContent(target), "old=1\n");
}

TEST_F(AtomicFileTest, ALinkIsWrittenThroughAndStays) {
  fs::create_directory(folder + "/real");
  WriteDirectly(folder + "/real/station.Zel", "old=1\n");
  fs::create_symlink("real/station.Zel", target);  // relative, from the link's folder
  ASSERT_EQ(ReplaceFileContents(target, "new=2\n", TNewFileMode::USUAL), "");
  EXPECT_TRUE(fs::is_symlink(target));
  EXPECT_EQ(fs::read_symlink(target), "real/station.Zel");
  EXPECT_EQ(FileContent(folder + "/real/station.Zel"), "new=2\n");
  EXPECT_EQ(FolderNames(folder + "/real"), std::vector<std::string>{"station.Zel"});

  // A link that leads nowhere yet: the file it names is created.
  fs::create_symlink(folder + "/real/later.Zel", folder + "/later.Zel");
  ASSERT_EQ(ReplaceFileContents(folder + "/later.Zel", "made=1\n", TNewFileMode::USUAL), "");
  EXPECT_TRUE(fs::is_symlink(folder + "/later.Zel"));
  EXPECT_EQ(FileContent(folder + "/real/later.Zel"), "made=1\n");
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsModeAndANewOneGetsTheChosenOne) {
  const mode_t previous = ::umask(022);
  WriteDirectly(target, "old=1\n");
  ::chmod(target.c_str(), 0640);
  ASSERT_EQ(ReplaceFileContents(target, "new=2\n", TNewFileMode::USER_ONLY), "");
  EXPECT_EQ(ModeOf(target), 0640u);
  ASSERT_EQ(ReplaceFileContents(folder + "/settings.conf", "a=1\n", TNewFileMode::USER_ONLY), "");
  EXPECT_EQ(ModeOf(folder + "/settings.conf"), 0600u);
  ASSERT_EQ(ReplaceFileContents(folder + "/new.Zel", "a=1\n", TNewFileMode::USUAL), "");
  EXPECT_EQ(ModeOf(folder + "/new.Zel"), 0644u);
  ::umask(previous);
}

TEST_F(AtomicFileTest, ADeviceIsNeverRenamedOver) {
  EXPECT_EQ(ReplaceFileContents("/dev/null", "x=1\n", TNewFileMode::USUAL), "Not a regular file");
  struct stat info {};
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(AtomicFileTest, AStoreIsSavedAsItsText) {
  WriteDirectly(target, "old=1\n");
  wxFileConfig store(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0);
  store.Write("level", 12L);
  store.Write("group/name", wxString::FromUTF8("Sm\xC3\xB8rrebr\xC3\xB8" "d"));
  ASSERT_EQ(SaveFileConfig(store, target, TNewFileMode::USUAL), "");
  EXPECT_EQ(FileContent(target), "level=12\n[group]\nname=Sm\xC3\xB8rrebr\xC3\xB8" "d\n");
}

}  // namespace
