// Arbitrary lines as pomrikctl reads them from whatever listens at the
// control socket: the first byte picks the request it sent, the rest is the
// line that came back, read as the answer to it and as a watch event. Words
// come out for a terminal: no control character but the line feeds between
// a status's lines, and a watch event's words on one line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ctl_command_line.h"
#include "ctl_text.h"
#include "fuzz_support.h"

namespace {

using fuzz_support::Check;

// Far longer lines only cost time: the depth and the members count, not the length.
constexpr size_t MAX_LINE = 16 * 1024;

const std::vector<TCtlCommandLine>& CommandLines() {
  static const std::vector<TCtlCommandLine> lines = [] {
    std::vector<TCtlCommandLine> made;
    const std::vector<std::vector<std::string>> arguments = {
        {"ports"}, {"status", "COM3"}, {"press", "COM3", "ant2", "--hold", "700"},
        {"recall", "COM3", "2"}, {"store", "COM3", "4"}, {"watch"}, {"devices"},
        {"assign", "COM3", "/dev/ttyUSB0", "--force"}, {"unassign", "COM3"}, {"enable", "COM3", "--kind", "none"},
        {"disable", "COM3"}};
    for (const auto& words : arguments) {
      TCtlCommandLine line;
      std::string error;
      Check(TCtlCommandLine::Parse(words, line, error));
      made.push_back(line);
    }
    return made;
  }();
  return lines;
}

void CheckPrintable(const std::string& text, bool lineFeeds) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\n' && lineFeeds) continue;
    Check(byte >= 0x20 && byte != 0x7F);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > MAX_LINE) return 0;
  const std::vector<TCtlCommandLine>& lines = CommandLines();
  const TCtlCommandLine& line = lines[data[0] % lines.size()];
  const std::string answer(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::string why;
  const bool readable = TCtlText::Readable(answer, why);
  Check(readable || !why.empty());
  std::string text;
  const bool ok = TCtlText::Answer(line, answer, text);
  Check(readable || !ok);
  CheckPrintable(text, line.command == TServiceCommand::STATUS || line.command == TServiceCommand::PORTS ||
                         line.command == TServiceCommand::DEVICES);
  CheckPrintable(TCtlText::Event(answer), false);
  return 0;
}
