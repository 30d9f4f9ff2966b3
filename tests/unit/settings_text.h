// A configuration record saved to, and loaded from, settings-file text held
// in memory, so tests read and write keys without touching any real file.
#pragma once

#include <wx/fileconf.h>
#include <wx/sstream.h>

namespace settings_text {

// The text a settings store holds after `record` is saved over `existing`.
template <class Record>
wxString SavedText(const Record& record, const wxString& existing = wxString{}) {
  wxStringInputStream in(existing);
  wxFileConfig store(in);
  record.Save(&store);
  wxStringOutputStream out;
  store.Save(out);
  return out.GetString();
}

// Loads `record` from settings-file text.
template <class Record>
void LoadFromText(Record& record, const wxString& text) {
  wxStringInputStream in(text);
  wxFileConfig store(in);
  record.Load(&store);
}

// A fresh record loaded from settings-file text.
template <class Record>
Record LoadedFrom(const wxString& text) {
  Record record;
  LoadFromText(record, text);
  return record;
}

}  // namespace settings_text
