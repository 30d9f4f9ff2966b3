// pomrikctl's command line: the command and its arguments become one request
// of the control socket; the options choose the socket and the output.
//
//   pomrikctl [--json] [--socket PATH] ports
//   pomrikctl [--json] [--socket PATH] status PORT
//   pomrikctl [--json] [--socket PATH] press PORT BUTTON [--hold MS]
//   pomrikctl [--json] [--socket PATH] recall|store PORT MEMORY
//   pomrikctl [--json] [--socket PATH] watch [PORT]
//   pomrikctl [--json] [--socket PATH] devices
//   pomrikctl [--json] [--socket PATH] assign PORT PATH [--force]
//   pomrikctl [--json] [--socket PATH] unassign PORT [--force]
//   pomrikctl [--json] [--socket PATH] enable PORT [--kind KIND]
//   pomrikctl [--json] [--socket PATH] disable PORT
#pragma once

#include <string>
#include <vector>

#include "service_request.h"

struct TCtlCommandLine {
  bool help = false;
  bool version = false;
  // The lines as they come, instead of words.
  bool json = false;
  // Empty: the controller's own socket ($XDG_RUNTIME_DIR/zarvelin/pomrik.sock).
  std::string socket;
  TServiceCommand command = TServiceCommand::PORTS;
  // The request line to send, without its line feed.
  std::string request;

  // The arguments after the program's name. False with the reason in `error`.
  static bool Parse(const std::vector<std::string>& arguments, TCtlCommandLine& line, std::string& error);
  static std::string Usage();
  static const char* Version();
};
