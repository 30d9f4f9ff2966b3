// The main window's commands: their fixed identifiers, and one row per command
// of the menus and the tool bar with everything the window shows of it.
#pragma once

#include <wx/defs.h>
#include <wx/string.h>

#include <cstddef>

// A command's menu item and its tool have identifiers of their own, both
// handled by the command's handler (the window's event table lists both).
enum TCommandId_jastel : int {
  ID_RESET_CFG = 1,  // the tools
  ID_LOAD_CFG = 2,
  ID_SAVE_CFG = 3,
  ID_READ_CFG = 4,
  ID_WRITE_CFG = 5,
  ID_ADVANCED_CFG = 6,
  ID_READ_VERSION = 7,
  ID_UPGRADE_FIRMWARE = 8,
  ID_COMBO_PORT = 9,
  ID_SELECT_DEVICE = 200,  // + device index: the kind's tool
  ID_SELECT_DEVICE_LAST = 299,
  ID_QUIT = 1001,
  ID_MENU_RESET_CFG = 1002,  // the menu items of the tools' commands
  ID_MENU_LOAD_CFG = 1003,
  ID_MENU_SAVE_CFG = 1004,
  ID_MENU_READ_CFG = 1005,
  ID_MENU_WRITE_CFG = 1006,
  ID_MENU_ADVANCED_CFG = 1007,
  ID_MENU_READ_VERSION = 1008,
  ID_MENU_UPGRADE_FIRMWARE = 1009,
  ID_SELECT_PORT = 1100,  // + port index
  ID_SELECT_PORT_LAST = 1199,
  ID_MENU_SELECT_DEVICE = 1200,  // + device index: the kind's menu item
  ID_MENU_SELECT_DEVICE_LAST = 1299,
  ID_HOME_PAGE = 1300,
  ID_DOWNLOAD_PAGE = 1301,
  ID_UPDATE_CONFIGURATOR = 1302,
  ID_ASSIGN_SERIAL_DEVICE = 1400,
  ID_ABOUT = wxID_ABOUT,
};

enum class TMenu { DEVICE, PORT, CONFIGURATION, FIRMWARE, HELP };

// The menus of the menu bar, in their order.
struct TFrameMenu {
  TMenu menu;
  const char* title;
};
inline constexpr TFrameMenu FRAME_MENUS[] = {
    {TMenu::DEVICE, "&Device"},
    {TMenu::PORT, "&Port"},
    {TMenu::CONFIGURATION, "&Configuration"},
    {TMenu::FIRMWARE, "&Firmware"},
    {TMenu::HELP, "&Help"},
};

struct TFrameCommand {
  int menuId;
  int toolId;  // 0 for a command without a tool
  TMenu menu;
  // A separator comes first in the menu: it parts the command from the items
  // above it (the device kinds, the ports, a group of commands).
  bool separatorBefore;
  const char* menuText;
  // The standard key of the command, shown in its menu item; null for none.
  const char* shortcut;
  // The tool's label and picture; null for a command without a tool.
  const char* toolText;
  const char* picture;
  // The status bar's text for the menu item, and the tool's tooltip. "%s"
  // stands for the window's title where `helpNamesWindow` is set.
  const char* help;
  bool helpNamesWindow = false;
};

// The commands in menu order. The tools follow the same order, a separator
// between the tools of two menus.
inline constexpr TFrameCommand FRAME_COMMANDS[] = {
    {ID_QUIT, 0, TMenu::DEVICE, true, "E&xit", "Ctrl+Q", nullptr, nullptr, "Quit this program"},
    {ID_ASSIGN_SERIAL_DEVICE, 0, TMenu::PORT, true, "Assign serial device...", nullptr, nullptr, nullptr,
     "Choose the serial device the selected port leads to"},
    {ID_MENU_RESET_CFG, ID_RESET_CFG, TMenu::CONFIGURATION, false, "Reset to &default", nullptr,
     "Reset", "jastel_resetcfg", "Reset configuration to default"},
    {ID_MENU_LOAD_CFG, ID_LOAD_CFG, TMenu::CONFIGURATION, false, "&Load from file...", "Ctrl+O",
     "Load", "jastel_loadcfg", "Load configuration from file"},
    {ID_MENU_SAVE_CFG, ID_SAVE_CFG, TMenu::CONFIGURATION, false, "&Save to file...", "Ctrl+S",
     "Save", "jastel_savecfg", "Save configuration to file"},
    {ID_MENU_READ_CFG, ID_READ_CFG, TMenu::CONFIGURATION, false, "&Read from device", nullptr,
     "Read", "jastel_readcfg", "Read configuration from device"},
    {ID_MENU_WRITE_CFG, ID_WRITE_CFG, TMenu::CONFIGURATION, false, "&Write to device", nullptr,
     "Write", "jastel_writecfg", "Write configuration to device"},
    {ID_MENU_ADVANCED_CFG, ID_ADVANCED_CFG, TMenu::CONFIGURATION, true, "&Advanced settings", nullptr,
     "Advanced", "jastel_advcfg", "Advanced settings dialog"},
    {ID_MENU_READ_VERSION, ID_READ_VERSION, TMenu::FIRMWARE, false, "Read &version", nullptr,
     "Version", "jastel_readver", "Read version information from device"},
    {ID_MENU_UPGRADE_FIRMWARE, ID_UPGRADE_FIRMWARE, TMenu::FIRMWARE, false, "&Upgrade firmware...", nullptr,
     "Upgrade", "jastel_upgfirm", "Upgrade firmware on device"},
    {ID_HOME_PAGE, 0, TMenu::HELP, false, "Zarvelin &Home Page", nullptr, nullptr, nullptr,
     "Open Zarvelin Home Page"},
    {ID_DOWNLOAD_PAGE, 0, TMenu::HELP, false, "Zarvelin &Download Page", nullptr, nullptr, nullptr,
     "Open Zarvelin Download Page"},
    {ID_UPDATE_CONFIGURATOR, 0, TMenu::HELP, true, "&Update Configurator", nullptr, nullptr, nullptr,
     "Download and install latest configurator version"},
    {ID_ABOUT, 0, TMenu::HELP, false, "&About Configurator", nullptr, nullptr, nullptr, "About %s", true},
};

// The command's menu item: its text, and its key after a tab ("&Save to file...\tCtrl+S").
wxString CommandMenuText(const TFrameCommand& command);

// The command's help text in the window titled `windowTitle`.
wxString CommandHelp(const TFrameCommand& command, const wxString& windowTitle);

// The help of a port's menu item and of the port list on the tool bar.
extern const char* const SELECT_PORT_HELP;
