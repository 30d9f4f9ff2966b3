/*
 * Lists every setting of a Qdr or Zel configuration as rows, and compares two configurations. The
 * comparison first matches rows by page and label. It then goes through the entries each side's
 * Save writes into an in-memory wxFileConfig. A stored difference is reported only when changing
 * it alone on the before side, then reloading through Load, moves no differing row. Flags bytes
 * and words are tried one bit at a time.
 */
#include "settings_listing.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <memory>
#include <set>

#include "Qdr_configuration.h"
#include "Qdr_summary.h"
#include "Zel_configuration.h"
#include "Zel_dialog_labels.h"
#include "Zel_summary.h"
#include "utf8_file_conv.h"
#include "wx_modification.h"

namespace {

// The group that the configuration base writes for the configurator itself.
const char CONFIGURATOR_GROUP[] = "configurator_extra";

// The label as one line, without the colon the dialog puts after it.
wxString LabelText(const wxString& label) {
  wxString text = label;
  text.Replace("\n", " ");
  if (text.EndsWith(":")) text.RemoveLast();
  return text;
}

// The store is built from an empty stream with auto-save off, so it only ever lives in memory.
std::unique_ptr<wxFileConfig> EmptyStore() {
  wxStringInputStream nothing(wxString{});
  auto store = std::make_unique<wxFileConfig>(nothing, TUtf8FileConv());
  store->DisableAutoSave();
  return store;
}

// Walks the store depth first, joining group and entry names with "/" into flat keys. For example,
// entry b in group a becomes "a/b".
void CollectEntries(wxFileConfig& store, const wxString& path, TStoredEntries& entries) {
  store.SetPath(path.empty() ? wxString("/") : path);
  long cookie = 0;
  wxString name;
  for (bool more = store.GetFirstEntry(name, cookie); more; more = store.GetNextEntry(name, cookie)) {
    const wxString key = path.empty() ? name : path + "/" + name;
    entries[key.ToStdString()] = store.Read(name, wxString()).ToStdString();
  }
  // Groups are gathered before descending, because descending changes the path and reuses the
  // cookie, which would break this enumeration.
  std::vector<wxString> groups;
  for (bool more = store.GetFirstGroup(name, cookie); more; more = store.GetNextGroup(name, cookie))
    groups.push_back(name);
  for (const wxString& group : groups) {
    // Only the top-level configurator group is skipped; a nested group of that name is still
    // collected.
    if (path.empty() && group == CONFIGURATOR_GROUP) continue;
    CollectEntries(store, path.empty() ? group : path + "/" + group, entries);
    // Recursion leaves the store at the subgroup's path, so the path is restored before the next
    // group.
    store.SetPath(path.empty() ? wxString("/") : path);
  }
}

// A new record of the same kind as `configuration`, or none.
std::unique_ptr<TConfiguration> NewOfKind(const TConfiguration& configuration) {
  if (dynamic_cast<const TConfiguration_Qdr*>(&configuration)) return std::make_unique<TConfiguration_Qdr>();
  if (dynamic_cast<const TConfiguration_Zel*>(&configuration)) return std::make_unique<TConfiguration_Zel>();
  return nullptr;
}

// The unit-separator character between page and label keeps pairs such as "A"+"BC" and "AB"+"C"
// apart.
std::string RowKey(const TSettingRow& row) { return (row.page + "\x1f" + row.label).ToStdString(); }

std::map<std::string, wxString> ShownByKey(const TSettingRows& rows) {
  std::map<std::string, wxString> shown;
  // A later row with the same page and label overwrites an earlier one.
  for (const TSettingRow& row : rows) shown[RowKey(row)] = row.Shown();
  return shown;
}

// The rows whose shown value differs between two listings, or that only one has.
std::set<std::string> DifferingRows(const std::map<std::string, wxString>& a,
                                    const std::map<std::string, wxString>& b) {
  std::set<std::string> differing;
  for (const auto& [key, shown] : a) {
    const auto other = b.find(key);
    if (other == b.end() || other->second != shown) differing.insert(key);
  }
  for (const auto& [key, shown] : b)
    if (a.count(key) == 0) differing.insert(key);
  return differing;
}

// Two values a flags byte or mask may be compared bit by bit in: hexadecimal
// bytes and words as Save writes them.
bool BitwiseComparable(const std::string& a, const std::string& b, unsigned long& x, unsigned long& y) {
  // Only two- or four-character texts of digits and uppercase A–F qualify, so "0a" or a
  // three-digit value is compared whole.
  if (a.size() != b.size() || (a.size() != 2 && a.size() != 4)) return false;
  for (const std::string* text : {&a, &b})
    for (char c : *text)
      if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  x = std::stoul(a, nullptr, 16);
  y = std::stoul(b, nullptr, 16);
  return true;
}

// The rows of `kind` loaded from `entries`.
std::map<std::string, wxString> ShownOfEntries(const TConfiguration& kind, const TStoredEntries& entries) {
  std::unique_ptr<TConfiguration> record = NewOfKind(kind);
  if (!record) return {};
  std::unique_ptr<wxFileConfig> store = EmptyStore();
  // Slash-separated keys written at the root recreate their groups, so Load sees the same layout
  // Save wrote.
  for (const auto& [key, value] : entries) store->Write(wxString(key), wxString(value));
  store->SetPath("/");
  record->Load(store.get());
  return ShownByKey(TSettingsListing::Rows(*record));
}

}  // namespace

wxString TSettingRow::Shown() const {
  if (!greyed) return value;
  // A greyed empty value shows only "(greyed out)".
  return value.empty() ? wxString("(greyed out)") : value + " (greyed out)";
}

wxString TSettingRow::Line() const { return LabelText(label) + ": " + Shown(); }

TSettingRows TSettingsListing::Rows(const TConfiguration& configuration) {
  if (const auto* qdr = dynamic_cast<const TConfiguration_Qdr*>(&configuration)) return Rows(*qdr);
  if (const auto* zel = dynamic_cast<const TConfiguration_Zel*>(&configuration)) return Rows(*zel);
  return {};
}

wxString TSettingsListing::Summary(const TConfiguration& configuration) {
  if (const auto* qdr = dynamic_cast<const TConfiguration_Qdr*>(&configuration)) return SummaryText_Qdr(*qdr);
  if (const auto* zel = dynamic_cast<const TConfiguration_Zel*>(&configuration)) return SummaryText_Zel(*zel);
  return wxString();
}

wxString TSettingsListing::YesNo(bool ticked) { return ticked ? "yes" : "no"; }

wxString TSettingsListing::WithoutEntry(const wxString& shown, unsigned code) {
  const wxString note = MyFormat("[stored code %02X has no entry]", code);
  return shown.empty() ? note : shown + " " + note;
}

wxString TSettingsListing::NumberList(uint32_t mask, int bits) {
  wxString list;
  // For example, mask 5 with 3 bits gives "1,3". The n < 32 bound keeps the shift within the
  // 32-bit mask.
  for (int n = 0; n < bits && n < 32; ++n)
    if ((mask >> n) & 1u) list += MyFormat("%s%d", list.empty() ? "" : ",", n + 1);
  return list.empty() ? wxString("none") : list;
}

TStoredEntries StoredEntries(const TConfiguration& configuration) {
  std::unique_ptr<wxFileConfig> store = EmptyStore();
  configuration.Save(store.get());
  TStoredEntries entries;
  CollectEntries(*store, wxString(), entries);
  return entries;
}

TConfigurationDiff CompareConfigurations(const TConfiguration& before, const TConfiguration& after) {
  TConfigurationDiff diff;
  const TSettingRows rowsBefore = TSettingsListing::Rows(before);
  const TSettingRows rowsAfter = TSettingsListing::Rows(after);
  const std::map<std::string, wxString> shownBefore = ShownByKey(rowsBefore);
  const std::map<std::string, wxString> shownAfter = ShownByKey(rowsAfter);
  const std::set<std::string> differing = DifferingRows(shownBefore, shownAfter);

  std::set<std::string> listed;
  auto add = [&](const TSettingRow& row) {
    const std::string key = RowKey(row);
    // Rows outside the difference set, or already listed from the before side, are skipped, so
    // each differing row appears once.
    if (differing.count(key) == 0 || !listed.insert(key).second) return;
    TSettingDifference difference{row.page, row.label, wxString(), wxString(), true, true};
    const auto b = shownBefore.find(key), a = shownAfter.find(key);
    difference.inBefore = b != shownBefore.end();
    difference.inAfter = a != shownAfter.end();
    if (difference.inBefore) difference.before = b->second;
    if (difference.inAfter) difference.after = a->second;
    diff.settings.push_back(difference);
  };
  for (const TSettingRow& row : rowsBefore) add(row);
  for (const TSettingRow& row : rowsAfter) add(row);

  const TStoredEntries entriesBefore = StoredEntries(before);
  const TStoredEntries entriesAfter = StoredEntries(after);
  std::set<std::string> keys;
  for (const auto& entry : entriesBefore) keys.insert(entry.first);
  for (const auto& entry : entriesAfter) keys.insert(entry.first);
  for (const std::string& key : keys) {
    const auto b = entriesBefore.find(key), a = entriesAfter.find(key);
    const std::string valueBefore = b == entriesBefore.end() ? std::string() : b->second;
    const std::string valueAfter = a == entriesAfter.end() ? std::string() : a->second;
    // A key present on both sides with equal text is no difference; a key missing on one side
    // always is.
    if (b != entriesBefore.end() && a != entriesAfter.end() && valueBefore == valueAfter) continue;
    // Each changed bit of a flags value, or the whole value, taken over alone.
    std::vector<std::string> alone;
    unsigned long x = 0, y = 0;
    // Each candidate is the before value with one changed bit flipped. For example, "05" to "06"
    // differs in bits 0 and 1, giving "04" and "07".
    if (b != entriesBefore.end() && a != entriesAfter.end() && BitwiseComparable(valueBefore, valueAfter, x, y)) {
      for (int bit = 0; bit < static_cast<int>(valueBefore.size()) * 4; ++bit)
        if (((x ^ y) >> bit) & 1u)
          alone.push_back(MyFormat(valueBefore.size() == 2 ? "%02lX" : "%04lX", x ^ (1ul << bit)).ToStdString());
    } else {
      alone.push_back(valueAfter);
    }
    // With no differing row nothing can show the value, so it goes straight to the stored list.
    bool shown = !differing.empty();
    for (const std::string& value : alone) {
      if (!shown) break;
      // The candidate is applied to the before entries alone, or the key is erased when the after
      // side lacks it.
      TStoredEntries changed = entriesBefore;
      if (a == entriesAfter.end())
        changed.erase(key);
      else
        changed[key] = value;
      const std::set<std::string> moved = DifferingRows(shownBefore, ShownOfEntries(before, changed));
      bool seen = false;
      // The value counts as shown only if every candidate moves at least one differing row; the
      // first candidate that moves none ends the loop.
      for (const std::string& row : moved) seen = seen || differing.count(row) > 0;
      shown = seen;
    }
    if (!shown)
      diff.stored.push_back({key, b == entriesBefore.end() ? std::string() : valueBefore,
                             a == entriesAfter.end() ? std::string() : valueAfter});
  }
  return diff;
}

std::vector<TPageNote> TSettingsListing::Notes(const TConfiguration& configuration) {
  // Only the Zel kind has a page note: its band plan page's note about frequencies in kHz.
  if (!dynamic_cast<const TConfiguration_Zel*>(&configuration)) return {};
  wxString page = TDialogLabels_Zel::Text(TDialogLabels_Zel::PAGE_BAND_PLAN);
  return {{page, TDialogLabels_Zel::Text(TDialogLabels_Zel::FREQUENCIES_IN_KHZ)}};
}
