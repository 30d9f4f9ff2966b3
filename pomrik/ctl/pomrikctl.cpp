// pomrikctl: the controller's command-line client. Exit status: 0 done,
// 1 the controller refused the request, 2 a wrong command line, 3 no
// controller to talk to (or it went away).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "control_socket_path.h"
#include "ctl_command_line.h"
#include "ctl_connection.h"
#include "ctl_text.h"

namespace {

enum TExit { DONE = 0, REFUSED = 1, WRONG_USE = 2, NO_CONTROLLER = 3 };

// The longest a request waits for its answer, from the connection on: a
// press held for the longest time the controller allows, and some.
constexpr int ANSWER_TIMEOUT_MS = TServiceRequest::MAX_HOLD_MS + 10000;

// Milliseconds left until `deadline`, at least 0.
int Left(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

int Fail(TExit status, const std::string& why) {
  std::fprintf(stderr, "pomrikctl: %s\n", TCtlText::Printable(why).c_str());
  return status;
}

void Print(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  TCtlCommandLine line;
  std::string error;
  if (!TCtlCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), line, error)) {
    std::fprintf(stderr, "pomrikctl: %s\nTry 'pomrikctl --help'.\n", TCtlText::Printable(error).c_str());
    return WRONG_USE;
  }
  if (line.help) {
    std::fputs(TCtlCommandLine::Usage().c_str(), stdout);
    return DONE;
  }
  if (line.version) {
    Print(TCtlCommandLine::Version());
    return DONE;
  }

  std::string path = line.socket;
  if (path.empty()) {
    std::string folder;
    if (!TControlSocketPath::Resolve(folder, path, error)) return Fail(NO_CONTROLLER, "no control socket: " + error);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ANSWER_TIMEOUT_MS);
  TCtlConnection connection;
  if (!connection.Open(path, error, ANSWER_TIMEOUT_MS)) return Fail(NO_CONTROLLER, error);
  std::string answer;
  if (!connection.SendLine(line.request, Left(deadline)) || !connection.ReadLine(answer, Left(deadline)))
    return Fail(NO_CONTROLLER, "the controller did not answer");

  std::string text;
  if (!TCtlText::Readable(answer, text)) return Fail(REFUSED, text);
  const bool ok = TCtlText::Answer(line, answer, text);
  if (line.json)
    Print(TCtlText::Printable(answer));
  else if (ok)
    Print(text);
  if (!ok) return line.json ? REFUSED : Fail(REFUSED, text);
  if (line.command != TServiceCommand::WATCH) return DONE;

  std::string event;
  while (connection.ReadLine(event, -1)) {
    if (line.json) {
      Print(TCtlText::Printable(event));
    } else {
      const std::string words = TCtlText::Event(event);
      if (!words.empty()) Print(words);
    }
  }
  return Fail(NO_CONTROLLER, "the controller closed the connection");
}
