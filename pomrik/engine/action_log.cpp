/*
 * Formats each port action as one line and sends it to the sink if one is set, otherwise to the
 * standard error, then hands the action to the listener. One mutex serialises Write, SetSink and
 * SetListener, so lines from several threads never mix. When the standard error is the journal's
 * stream, the line carries no timestamp.
 */
#include "action_log.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The journal tells a service the device and inode of the stream it gave it
// as its standard error; it stamps every line itself.
bool StandardErrorIsJournal() {
  // JOURNAL_STREAM holds "device:inode". Both numbers must parse and must match the descriptor
  // actually open as standard error, or the stamp is kept.
  const char* stream = std::getenv("JOURNAL_STREAM");
  if (stream == nullptr) return false;
  unsigned long long device = 0, inode = 0;
  if (std::sscanf(stream, "%llu:%llu", &device, &inode) != 2) return false;
  struct stat info {};
  return fstat(STDERR_FILENO, &info) == 0 && info.st_dev == device && info.st_ino == inode;
}

}  // namespace

std::string TActionLog::StandardErrorLine(const std::string& text) {
  // Decided once, on the first call; later changes to the environment or to the descriptor go
  // unseen.
  static const bool journal = StandardErrorIsJournal();
  std::string line;
  if (!journal) {
    const time_t now = time(nullptr);
    struct tm local {};
    char stamp[32];
    // If the time cannot be converted, the line goes out without a stamp.
    if (localtime_r(&now, &local) && strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local) > 0) line = stamp;
  }
  return line + "pomrik: " + text + "\n";
}

void TActionLog::Write(const TPortAction& action) {
  // The text is built before the lock is taken, so only the output is serialised.
  const std::string text = action.Text();
  std::lock_guard<std::mutex> lock(mutex);
  if (sink) {
    sink(text);
  } else {
    const std::string line = StandardErrorLine(text);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  }
  if (listener) listener(action);
}

void TActionLog::SetListener(TListener newListener) {
  std::lock_guard<std::mutex> lock(mutex);
  listener = std::move(newListener);
}

void TActionLog::SetSink(TSink newSink) {
  std::lock_guard<std::mutex> lock(mutex);
  sink = std::move(newSink);
}
