// The stack switch page's summary, written out whole for the configurations
// the GUI tests meet, so that the page is checked against fixed texts and not
// against the code that builds them.
#pragma once

#include <wx/string.h>

namespace qdr_summary {

// A fresh record.
inline const char* const FRESH =
    "Stack type: Orvel Stack Selector\n"
    "  - connected antennas: 1,2,3\n"
    "  - main radio feed enabled on antennas: 1,2,3\n"
    "  - subradio feed (AUX) enabled on antennas: 1,2,3\n"
    "  - BOP on antennas 1 and 2 disabled\n"
    "  - BOP on antennas 2 and 3 disabled\n"
    "Hot switch protection time: 26 ms\n"
    "  - PTT out instead of INH\n"
    "Button mode: exclusive and memory (selected in operation)\n"
    "  - T/R split enabled\n"
    "  - memories can be modified by buttons\n"
    "Memory 1: 1+2+3\n"
    "Memory 2: 1+2+3\n"
    "Memory 3: 1+2+3\n"
    "Memory 4: 1+2+3\n"
    "Info panel:\n"
    "  - callsign:             \n"
    "  - switch description: Orvel Stack Selector    \n"
    "  - in exclusive/toggle mode:\n"
    "    - TX,RX comb. displayed alternately\n"
    "    - button labels: ANT1, ANT2, ANT3, ALL\n"
    "  - in memory mode:\n"
    "    - memory descriptions are generated\n"
    "    - button labels: MEM1, MEM2, MEM3, MEM4\n";

// The defaults of "Quenda Yagi Stack S2" with a call sign (12 characters).
inline wxString QuendaS2(const char* callSign12) {
  return wxString(
             "Stack type: Quenda Yagi Stack S2\n"
             "  - connected antennas: 1,2\n"
             "Hot switch protection time: 26 ms\n"
             "  - PTT out instead of INH\n"
             "Button mode: exclusive\n"
             "  - T/R split enabled\n"
             "  - memories cannot be modified by buttons\n"
             "Memory 1: 1+2\n"
             "Memory 2: 1+2\n"
             "Memory 3: 1+2\n"
             "Memory 4: 1+2\n"
             "Info panel:\n"
             "  - callsign: ") +
         callSign12 +
         "\n"
         "  - switch description: Quenda S2               \n"
         "  - in exclusive/toggle mode:\n"
         "    - TX,RX comb. displayed alternately\n"
         "    - button labels: TOP, BTM, BOTH, BOTH\n"
         "  - in memory mode:\n"
         "    - memory descriptions are generated\n"
         "    - button labels: TOP, BTM, BOTH, BOTH\n";
}

// The defaults of "Tarnis Four Square" with the call sign OK1ABC.
inline const char* const TARNIS_FOUR_SQUARE_OK1ABC =
    "Stack type: Tarnis Four Square\n"
    "Hot switch protection time: 26 ms\n"
    "  - PTT out instead of INH\n"
    "Button mode: exclusive\n"
    "  - T/R split enabled\n"
    "  - memories cannot be modified by buttons\n"
    "Memory 1: NE\n"
    "Memory 2: SE\n"
    "Memory 3: SW\n"
    "Memory 4: NW\n"
    "Info panel:\n"
    "  - callsign: OK1ABC      \n"
    "  - switch description: Tarnis Four Square      \n"
    "  - in exclusive mode:\n"
    "    - TX,RX comb. displayed alternately\n"
    "    - button labels: NE, SE, SW, NW\n"
    "  - in memory mode:\n"
    "    - Memory 1 description: North-East              \n"
    "    - Memory 2 description: South-East              \n"
    "    - Memory 3 description: South-West              \n"
    "    - Memory 4 description: North-West              \n"
    "    - button labels: NE, SE, SW, NW\n";

}  // namespace qdr_summary
