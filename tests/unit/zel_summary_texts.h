// The band decoder's summary, written out by hand in pieces that the
// display-free summary test and the page's GUI test both check against, so
// that neither compares the summary with the code that builds it.
#pragma once

#include <wx/string.h>

namespace zel_summary {

// Everything above "Special:" for an otherwise default record.
inline const char* const DEFAULT_HEAD =
    "Band data source: PC (LPT port) or Yaesu BAND DATA\n"
    "  - parallel (4 bits) data input on ACC connector\n"
    "  - level convertor: RS232\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "CW and PTT source: COM\n"
    "  - hot switch protection time (ms): 26\n"
    "\n"
    "Band plan: default\n"
    "\n"
    "Ant.switch: Orvel 10-Way Selector\n"
    "\n";

// Everything below the rig block for an otherwise default record.
inline const char* const DEFAULT_TAIL =
    "CW and PTT source: COM\n"
    "  - hot switch protection time (ms): 26\n"
    "\n"
    "Band plan: default\n"
    "\n"
    "Ant.switch: Orvel 10-Way Selector\n"
    "\n"
    "Special: none\n"
    "\n"
    "\n"
    "\n";

// The rig block of the Icom IC-756 ProIII with its defaults.
inline const char* const ICOM_756_PRO_III_RIG =
    "Rig: Icom IC-756 ProIII\n"
    "  - RIG interface: CI-V\n"
    "  - baud rate: 9600 bps\n"
    "  - CAT protocol: Icom IC-7800\n"
    "- icom address: 6E \n"
    "\n"
    "\n"
    "\n"
    "\n";

// A fresh record.
inline wxString Default() { return wxString(DEFAULT_HEAD) + "Special: none\n\n\n\n"; }

// A fresh record with the Icom IC-756 ProIII chosen.
inline wxString IcomIc756ProIII() { return wxString(ICOM_756_PRO_III_RIG) + DEFAULT_TAIL; }

}  // namespace zel_summary
