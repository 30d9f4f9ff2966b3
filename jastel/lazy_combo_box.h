// A read-only drop-down list that knows all its rows from the start but hands
// them to the toolkit only once the window is up. GTK pays for every row it
// holds; the window's first paint needs only the row that is shown. Until the
// rows are handed over (on the first idle time, when the list is opened, or
// when anything changes the rows), the list answers every question about its
// rows (count, texts, client data, selection, best size) from its own copy,
// exactly as the full list would.
#pragma once

#include <wx/combobox.h>

#include <vector>

#include "list_choice.h"

class TLazyComboBox : public wxComboBox {
 public:
  TLazyComboBox(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                long style);
  // With its rows from the start, sized for them as wxComboBox would be.
  TLazyComboBox(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                const wxArrayString& captions, const std::vector<void*>& clientData, long style);

  // The rows and each row's client data (none at all when `clientData` is
  // empty); the list shows no selection. Rows set earlier are dropped.
  void SetRows(const wxArrayString& captions, const std::vector<void*>& clientData);
  template <typename Item>
  void SetChoices(const std::vector<TListChoice<Item>>& choices) {
    wxArrayString captions;
    std::vector<void*> data;
    for (const TListChoice<Item>& choice : choices) {
      captions.Add(choice.caption);
      data.push_back(const_cast<void*>(static_cast<const void*>(choice.item)));
    }
    SetRows(captions, data);
  }
  // Hands every row to the toolkit now; the selection stays.
  void FillNow();
  bool IsFilled() const { return filled; }

  unsigned int GetCount() const override;
  wxString GetString(unsigned int n) const override;
  void SetString(unsigned int n, const wxString& text) override;
  int FindString(const wxString& text, bool caseSensitive = false) const override;
  using wxComboBox::GetSelection;
  int GetSelection() const override;
  using wxComboBox::SetSelection;
  void SetSelection(int n) override;
  wxString GetStringSelection() const override;
  void Popup() override;
  void Clear() override;
  wxClientDataType GetClientDataType() const override;

 protected:
  int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                    wxClientDataType type) override;
  void DoSetItemClientData(unsigned int n, void* clientData) override;
  void* DoGetItemClientData(unsigned int n) const override;
  void DoClear() override;
  void DoDeleteOneItem(unsigned int n) override;
  void SetClientDataType(wxClientDataType type) override;
  // As wxComboBox's, with the text width over all rows measured once per
  // font and set of rows: wx asks again after every change of the toolkit's
  // list, and measuring each row's text is the costly part.
  wxSize DoGetBestSize() const override;

 private:
  // True while the rows are only in the copy and this object must answer.
  bool Answers() const { return !filled && !passingOn; }
  // Makes the toolkit's list hold the selected row only (or keep what it has
  // when nothing is selected), so that the closed list looks as the full one.
  void ShowSelectedRow();

  wxArrayString captions;
  std::vector<void*> rowData;
  int selection = wxNOT_FOUND;
  mutable int rowsWidth = 0;
  mutable wxFont rowsWidthFont;
  mutable bool rowsWidthKnown = false;
  bool filled = true;    // an empty list holds all its (no) rows already
  bool passingOn = false;  // calls into wxComboBox that must see its own state
};
