// What the stack switch's advanced settings dialog shows in its fields,
// labels and lists, and how a typed value becomes a stored one, without any
// window.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

class TConfiguration_Qdr;

class TDialogValues_Qdr {
 public:
  // The hot switch protection time as its spin field holds it while the user
  // types: stored as it stands, as far as the 16-bit field holds it; the
  // record's range applies only when OK is pressed.
  static uint16_t InhibitTimeWhileTyping(int spinValue);
  static uint16_t InhibitTimeOnOk(int spinValue);

  // A fixed-width device text as its field shows it: without the padding
  // spaces, so that a field filled up to its maximum length with spaces does
  // not refuse more typing.
  static wxString FieldText(const wxString& stored);

  // The label of the first row of antenna boxes.
  static wxString AntennaRowLabel(const TConfiguration_Qdr& configuration);
  // The first BOP box: the only BOP, or the one on antennas 1 and 2.
  static wxString FirstBopBoxLabel(const TConfiguration_Qdr& configuration);
  // The longest of each label, which the dialog is laid out for.
  static const char* const WIDEST_ANTENNA_ROW_LABEL;
  static const char* const WIDEST_FIRST_BOP_BOX_LABEL;

  // Every caption a list can show, whatever the stack type, antennas and BOP
  // list: the lists are made wide enough for each of them.
  static wxArrayString StackTypeCaptions();
  static wxArrayString ButtonModeCaptions();
  static wxArrayString AuxCaptions();
  static wxArrayString RxTxCaptions();
};
