// What jastel-cli needs of the terminal: whether the standard streams are
// terminals, a yes/no question, the upgrade's progress (a bar on a terminal,
// one line per tenth elsewhere) and Ctrl-C, which asks the upgrade to stop
// between blocks instead of ending the program in the middle of one.
#pragma once

#include <cstdio>
#include <string>

class TCliTerminal {
 public:
  static bool InputIsTerminal();
  static bool ErrorIsTerminal();

  // Asks `question` on standard error and reads the answer from standard
  // input: true for "y" or "yes".
  static bool Confirm(const std::string& question);

  // While one lives, Ctrl-C (SIGINT) and SIGTERM only set a flag.
  class TInterruptCatcher {
   public:
    TInterruptCatcher();
    ~TInterruptCatcher();
    TInterruptCatcher(const TInterruptCatcher&) = delete;
    TInterruptCatcher& operator=(const TInterruptCatcher&) = delete;
    static bool Interrupted();
  };
};

// The upgrade's progress on standard error.
class TProgressPrinter {
 public:
  TProgressPrinter(FILE* stream, bool bar) : stream(stream), bar(bar) {}
  // `percent` 0-100 of the blocks written; `message` is printed before the first step.
  void Show(int percent, const std::string& message);
  // Ends the bar's line.
  void Finish();

 private:
  FILE* stream;
  bool bar;
  bool started = false;
  int lastTenth = -1;
  int lastPercent = -1;
};
