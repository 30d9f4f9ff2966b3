// Fixed command identifiers of the controller's windows: the context menu of
// the main window and of every panel, the timer, the workers' news, and the
// stack switch panel's buttons and menu items.
#pragma once

#include "Qdr_buttons.h"

enum TPomrikId : int {
  ID_ADD_PANEL_MENU = 1,
  ID_ADD_PANEL_FIRST = 2,  // + port index
  ID_ADD_PANEL_LAST = 101,
  ID_REMOVE_PANEL = 102,
  ID_CONFIGURE_PANEL_MENU = 103,
  ID_SET_DEVICE_TYPE_MENU = 104,
  ID_SET_DEVICE_TYPE_FIRST = 105,  // + index of the kind
  ID_SET_DEVICE_TYPE_LAST = 204,
  ID_HIDE_HEADER = 205,
  ID_CONFIGURE_FRAME_MENU = 206,
  ID_HORIZONTAL_LAYOUT = 207,
  ID_STAY_ON_TOP = 208,
  ID_MINIMIZE = 209,
  ID_EXIT = 210,
  ID_ABOUT = 211,
  ID_TIMER = 212,
  ID_ASSIGN_SERIAL_DEVICE = 213,  // a panel's: where its port leads
  ID_PORT_STATE_CHANGED = 214,    // a worker's news: its port's state changed

  // The stack switch panel; its antenna, T/R, BOP and AUX buttons' ids are
  // those of the button table.
  ID_QDR_ANTENNA_BUTTON_FIRST = TQdrButtons::TABLE[0].controlId,  // antenna buttons 1 to 4: 3002 to 3005
  ID_QDR_MEMORY_BUTTON_FIRST = 3006,                               // memory buttons 1 to 4: 3006 to 3009
  ID_QDR_TR_BUTTON = TQdrButtons::TABLE[TQdrButtons::TR].controlId,
  ID_QDR_BOP_BUTTON = TQdrButtons::TABLE[TQdrButtons::BOP].controlId,
  ID_QDR_AUX_BUTTON = TQdrButtons::TABLE[TQdrButtons::AUX].controlId,
  ID_QDR_STORE_TO_MEMORY_FIRST = 3013,  // memories 1 to 4: 3013 to 3016
  ID_QDR_HIDE_STATUS_LINE = 3017,
  ID_QDR_HIDE_ANTENNA_BUTTONS = 3018,
  ID_QDR_HIDE_MEMORY_BUTTONS = 3019,
  ID_QDR_DISPLAY_RX_TX_SIMULTANEOUSLY = 3020,
  ID_QDR_USE_BUTTON_LABELS = 3021,
};
