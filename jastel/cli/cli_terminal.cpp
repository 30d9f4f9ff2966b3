/*
 * Gives jastel-cli its terminal helpers: tests whether standard input or standard error is a
 * terminal, asks a yes/no question on standard error, turns SIGINT and SIGTERM into a flag that
 * the upgrade's progress callback polls, and prints progress as a bar or as lines.
 */
#include "cli_terminal.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cctype>

namespace {

std::atomic<bool> interrupted{false};
struct sigaction previousInt {};
struct sigaction previousTerm {};

void OnInterrupt(int) { interrupted = true; }

}  // namespace

bool TCliTerminal::InputIsTerminal() { return isatty(STDIN_FILENO) == 1; }

bool TCliTerminal::ErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

bool TCliTerminal::Confirm(const std::string& question) {
  std::fprintf(stderr, "%s [y/N] ", question.c_str());
  std::fflush(stderr);
  std::string answer;
  // Reads to the end of the line, lower-casing and keeping at most 16 characters; trailing blanks
  // are then dropped, so "Yes " counts as yes while " y" does not.
  for (int c = std::fgetc(stdin); c != EOF && c != '\n'; c = std::fgetc(stdin))
    if (answer.size() < 16) answer += static_cast<char>(std::tolower(c));
  while (!answer.empty() && std::isspace(static_cast<unsigned char>(answer.back()))) answer.pop_back();
  return answer == "y" || answer == "yes";
}

TCliTerminal::TInterruptCatcher::TInterruptCatcher() {
  // Clears any earlier interrupt and keeps the prior handlers for the destructor to put back.
  interrupted = false;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previousInt);
  sigaction(SIGTERM, &action, &previousTerm);
}

TCliTerminal::TInterruptCatcher::~TInterruptCatcher() {
  sigaction(SIGINT, &previousInt, nullptr);
  sigaction(SIGTERM, &previousTerm, nullptr);
}

bool TCliTerminal::TInterruptCatcher::Interrupted() { return interrupted; }

void TProgressPrinter::Show(int percent, const std::string& message) {
  if (!started) {
    std::fprintf(stream, "%s\n", message.c_str());
    started = true;
  }
  if (bar) {
    // The bar is redrawn in place with a carriage return, only when the percent changes.
    if (percent == lastPercent) return;
    lastPercent = percent;
    constexpr int WIDTH = 40;
    // Example: 55 % fills 22 of the 40 cells and leaves 18 dots.
    const int filled = percent * WIDTH / 100;
    std::fprintf(stream, "\r[%s%s] %3d %%", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(WIDTH - filled), '.').c_str(), percent);
  } else {
    // Without a bar, a line is printed at each new tenth: 37 % prints "30 %".
    const int tenth = percent / 10;
    if (tenth == lastTenth) return;
    lastTenth = tenth;
    std::fprintf(stream, "%d %%\n", tenth * 10);
  }
  std::fflush(stream);
}

void TProgressPrinter::Finish() {
  // Ends the bar's line only when lastPercent records a drawn percent.
  if (bar && lastPercent >= 0) std::fprintf(stream, "\n");
  std::fflush(stream);
}
