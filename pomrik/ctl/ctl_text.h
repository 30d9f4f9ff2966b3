// pomrikctl's words for the controller's answers and watch events. The
// lines are read defensively: a member missing or of another type shows as
// empty, never as a failure, and no control character reaches the terminal.
#pragma once

#include <string>

#include "ctl_command_line.h"

class TCtlText {
 public:
  // The line is an answer at all: one JSON object, nested no deeper than a
  // request may be. False with the reason in `why`.
  static bool Readable(const std::string& answer, std::string& why);
  // The words for the answer to `line`'s request. False, with the reason in
  // `text`, when the controller refused it or the line is no answer.
  static bool Answer(const TCtlCommandLine& line, const std::string& answer, std::string& text);
  // One line of words for a watch event; empty for a line that is none.
  static std::string Event(const std::string& event);
  // `text` with every control character (C0, DEL, C1) made a space.
  static std::string Printable(const std::string& text);
};
