// The configuration base of the device kinds: reset, settings store, files,
// and whether the record was just read from or written to the device.
#pragma once

#include <wx/confbase.h>
#include <wx/string.h>

#include "config_ext.h"

class TConfiguration : public TConfigExtension {
 public:
  TConfiguration() = default;
  TConfiguration(const TConfiguration&) = default;
  TConfiguration& operator=(const TConfiguration&) = default;
  virtual ~TConfiguration() = default;

  virtual void ResetToDefault();
  // Reads from the store's current path; resets first so missing keys keep defaults.
  virtual void Load(wxConfigBase* store);
  virtual void Save(wxConfigBase* store) const;

  // An empty or foreign file gives the defaults for the keys it lacks. False,
  // with the configuration unchanged, when the file cannot be opened or read.
  bool LoadFromFile(const wxString& path);
  // Keeps entries that this kind does not write. The file is replaced whole
  // (see atomic_file.h), so a failure leaves the old file as it was. False when
  // it could not be read or written; `reason` then gets the system's reason.
  bool SaveToFile(const wxString& path, wxString* reason = nullptr) const;

  bool IsJustRead() const { return just_read; }
  bool IsJustWritten() const { return just_written; }
  void SetJustRead() { just_read = true; just_written = false; }
  void SetJustWritten() { just_read = false; just_written = true; }
  void SetModified() { just_read = false; just_written = false; }

 private:
  bool just_read = false;
  bool just_written = false;
};
