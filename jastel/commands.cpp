/*
 * Builds a command's menu label and help text from its row in FRAME_COMMANDS, adding the shortcut
 * after a tab or the window's title.
 */
#include "commands.h"

#include "wx_modification.h"

const char* const SELECT_PORT_HELP = "Select Port";

wxString CommandMenuText(const TFrameCommand& command) {
  const wxString text(command.menuText);
  return command.shortcut ? text + "\t" + command.shortcut : text;
}

wxString CommandHelp(const TFrameCommand& command, const wxString& windowTitle) {
  return command.helpNamesWindow ? MyFormat(command.help, windowTitle) : wxString(command.help);
}
