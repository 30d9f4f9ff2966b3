// Every setting of a configuration as the kind's advanced settings dialog
// shows it: the page it is on, the label the dialog gives it and its value in
// the dialog's words (the names of rigs, protocols, switches and stack types,
// not their codes), and the comparison of two configurations setting by
// setting. The labels come from the dialogs' own tables (Qdr_dialog_labels.h,
// Zel_dialog_labels.h). Display-free, for the command-line program.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TConfiguration;
class TConfiguration_Qdr;
class TConfiguration_Zel;

struct TSettingRow {
  wxString page;   // the page's title as shown: "CW & PTT", "Info panel / General"
  wxString label;  // as the dialog shows it: "Hot switch protection time (ms):"
  wxString value;  // as the dialog shows it: "26", "yes", "Orvel 10-Way Selector"
  bool greyed = false;  // the dialog shows the control greyed out

  // "label: value", the label without its own colon, and "(greyed out)" after
  // the value of a greyed control.
  wxString Line() const;
  // What tells two rows apart: the value and whether it is greyed.
  wxString Shown() const;
};

using TSettingRows = std::vector<TSettingRow>;

// A text a page shows besides its settings (a note under a grid).
struct TPageNote {
  wxString page;
  wxString text;
};

class TSettingsListing {
 public:
  static TSettingRows Rows(const TConfiguration_Qdr& configuration);
  static TSettingRows Rows(const TConfiguration_Zel& configuration);
  // The rows of either kind; none for another record.
  static TSettingRows Rows(const TConfiguration& configuration);
  static std::vector<TPageNote> Notes(const TConfiguration& configuration);
  // The summary its device page shows.
  static wxString Summary(const TConfiguration& configuration);

  // "yes" or "no", as a check box shows it ticked or not.
  static wxString YesNo(bool ticked);
  // The value of a list whose stored code has no entry of its own: what the
  // list shows (empty for no selection), and the code beside it.
  static wxString WithoutEntry(const wxString& shown, unsigned code);
  // Numbers 1-based from the set bits of `mask` among `bits` ("1,2,3"), or "none".
  static wxString NumberList(uint32_t mask, int bits);
};

// The entries that a configuration's Save writes for its kind (the file's
// keys with their values, as text), without the configurator's own group.
using TStoredEntries = std::map<std::string, std::string>;
TStoredEntries StoredEntries(const TConfiguration& configuration);

// How two configurations of one kind differ.
struct TSettingDifference {
  wxString page;
  wxString label;
  wxString before;  // Shown() of each side; empty when the dialog shows no such setting there
  wxString after;
  bool inBefore = true;
  bool inAfter = true;
};

// A value of the file that no differing setting shows: a bit of a flags byte
// that no control edits, a frequency below the whole kHz shown, a setting the
// dialog hides for this stack type.
struct TStoredDifference {
  std::string key;
  std::string before;  // empty when the key is missing on that side
  std::string after;
};

struct TConfigurationDiff {
  std::vector<TSettingDifference> settings;
  std::vector<TStoredDifference> stored;
  bool Equal() const { return settings.empty() && stored.empty(); }
};

// Setting by setting in the order of the first's rows (rows only the second
// has come after them); then every value of the files that differs and that
// no differing setting shows: a value (or a bit of a flags value) counts as
// shown when changing it alone changes one of the settings that differ. Equal
// exactly when the two configurations store the same values (their just-read
// and just-written marks are not compared). Both are of one kind.
TConfigurationDiff CompareConfigurations(const TConfiguration& before, const TConfiguration& after);
