// One page of the band decoder's advanced settings dialog. A page builds its
// controls (a costly part of them may wait until the page is first on view),
// shows the record's values in them, and
// turns the user's changes into calls of the record's setters; what may be
// chosen comes from the record, and the page only shows it.
#pragma once

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/string.h>

#include <cstdint>

#include "list_selection_ui.h"

class TAdvancedSettingsDialog_Zel;
class TConfiguration_Zel;
class TTextCtrl;
class wxSizer;
struct TTypedValue;

class TDialogPage_Zel : public wxPanel {
 public:
  TDialogPage_Zel(wxWindow* book, TAdvancedSettingsDialog_Zel* dialog,
                  TConfiguration_Zel* configuration);

  bool IsBuilt() const { return built; }
  // Creates the controls (once) and shows the record in them.
  void EnsureBuilt();
  // Creates what the page leaves until it first comes on view.
  virtual void CompleteOnView() {}
  // Shows everything the page holds from the record.
  virtual void UpdateAll() = 0;

  // Selects item `index` when the list has it; otherwise leaves no selection.
  static void SelectItem(wxChoice* list, int index) { SelectListItem(list, index); }
  // A list that offers one entry has nothing to choose, unless the stored
  // code is not that entry: then the user must be able to correct it.
  static void EnableList(wxChoice* list, wxWindow* label);
  // The table row behind the selected item of a list, or null.
  template <typename Item>
  static const Item* SelectedRow(wxChoice* list) {
    return SelectedListRow<Item>(list);
  }

 protected:
  virtual void Build() = 0;

  // A right-aligned text field of at most `maximumLength` characters, at
  // least `width` wide and wide enough for `sample`.
  TTextCtrl* NewNumberField(int id, int width, unsigned maximumLength, long filter,
                            const wxString& sample);
  // A typed value the field cannot hold is replaced by what was stored, so the
  // user sees the value the record keeps.
  static void ShowStoredIfClamped(TTextCtrl* field, const TTypedValue& typed,
                                  const wxString& stored);

  // The page's content box: groups one under another near the top.
  wxSizer* Content() const { return content; }
  void AddGroup(wxSizer* group, int indent = 0);

  TAdvancedSettingsDialog_Zel* dialog;
  TConfiguration_Zel* configuration;

 private:
  wxSizer* content = nullptr;
  int groups = 0;
  bool built = false;
};
