#include "lazy_combo_box.h"

namespace {

// Sets a flag for the time of one call into the base class.
class TPassingOn {
 public:
  explicit TPassingOn(bool& flag) : flag(flag), before(flag) { flag = true; }
  ~TPassingOn() { flag = before; }
  TPassingOn(const TPassingOn&) = delete;
  TPassingOn& operator=(const TPassingOn&) = delete;

 private:
  bool& flag;
  bool before;
};

}  // namespace

TLazyComboBox::TLazyComboBox(wxWindow* parent, wxWindowID id, const wxPoint& position,
                             const wxSize& size, long style)
    : wxComboBox(parent, id, wxString(), position, size, 0, nullptr, style) {
  // Opened before the first idle time: the user sees every row at once.
  Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& event) {
    FillNow();
    event.Skip();
  });
}

TLazyComboBox::TLazyComboBox(wxWindow* parent, wxWindowID id, const wxPoint& position,
                             const wxSize& size, const wxArrayString& captions,
                             const std::vector<void*>& clientData, long style)
    : TLazyComboBox(parent, id, position, size, style) {
  SetRows(captions, clientData);
  // wxComboBox takes the size its rows need when it is created with them.
  SetInitialSize(size);
}

void TLazyComboBox::SetRows(const wxArrayString& newCaptions, const std::vector<void*>& clientData) {
  {
    TPassingOn passing(passingOn);
    wxComboBox::Clear();
  }
  captions = newCaptions;
  // No client data at all: the list keeps none, as wxComboBox would.
  rowData = clientData;
  if (!rowData.empty()) rowData.resize(captions.size(), nullptr);
  selection = wxNOT_FOUND;
  filled = captions.empty();
  rowsWidthKnown = false;
  InvalidateBestSize();
  // The window's first paint comes before the idle time.
  if (!filled) CallAfter([this] { FillNow(); });
}

void TLazyComboBox::FillNow() {
  if (filled) return;
  filled = true;
  // The same rows as answered so far: the width measured over them holds.
  TPassingOn passing(passingOn);
  Freeze();
  wxComboBox::Clear();
  if (!captions.empty() && rowData.empty())
    wxComboBox::Append(captions);
  else if (!captions.empty())
    wxComboBox::Append(captions, rowData.data());
  wxComboBox::SetSelection(selection);
  Thaw();
  captions.clear();
  rowData.clear();
}

void TLazyComboBox::ShowSelectedRow() {
  TPassingOn passing(passingOn);
  if (selection == wxNOT_FOUND) {
    wxComboBox::SetSelection(wxNOT_FOUND);
    return;
  }
  const unsigned row = static_cast<unsigned>(selection);
  if (wxComboBox::GetCount() == 0 && rowData.empty())
    wxComboBox::Append(captions[row]);
  else if (wxComboBox::GetCount() == 0)
    wxComboBox::Append(captions[row], rowData[row]);
  else {
    // The toolkit writes a row into the text field only when it becomes the active one.
    wxComboBox::SetSelection(wxNOT_FOUND);
    wxComboBox::SetString(0, captions[row]);
    if (!rowData.empty()) wxComboBox::SetClientData(0, rowData[row]);
  }
  wxComboBox::SetSelection(0);
}

unsigned int TLazyComboBox::GetCount() const {
  return Answers() ? static_cast<unsigned>(captions.size()) : wxComboBox::GetCount();
}

wxString TLazyComboBox::GetString(unsigned int n) const {
  if (!Answers()) return wxComboBox::GetString(n);
  return n < captions.size() ? captions[n] : wxString();
}

void TLazyComboBox::SetString(unsigned int n, const wxString& text) {
  if (Answers()) FillNow();
  if (!passingOn) rowsWidthKnown = false;
  wxComboBox::SetString(n, text);
}

int TLazyComboBox::FindString(const wxString& text, bool caseSensitive) const {
  if (!Answers()) return wxComboBox::FindString(text, caseSensitive);
  return captions.Index(text, caseSensitive);
}

int TLazyComboBox::GetSelection() const {
  return Answers() ? selection : wxComboBox::GetSelection();
}

void TLazyComboBox::SetSelection(int n) {
  if (!Answers()) {
    wxComboBox::SetSelection(n);
    return;
  }
  // As with the full list, a row it does not have is a programming error.
  wxCHECK_RET(n == wxNOT_FOUND || (n >= 0 && static_cast<size_t>(n) < captions.size()),
              "invalid index in TLazyComboBox::SetSelection");
  selection = n;
  ShowSelectedRow();
}

wxString TLazyComboBox::GetStringSelection() const {
  if (!Answers()) return wxComboBox::GetStringSelection();
  return selection == wxNOT_FOUND ? wxString() : captions[static_cast<size_t>(selection)];
}

void TLazyComboBox::Popup() {
  if (Answers()) FillNow();
  wxComboBox::Popup();
}

void TLazyComboBox::Clear() {
  if (Answers()) FillNow();
  wxComboBox::Clear();
}

wxClientDataType TLazyComboBox::GetClientDataType() const {
  if (!Answers()) return wxComboBox::GetClientDataType();
  return rowData.empty() ? wxClientData_None : wxClientData_Void;
}

void TLazyComboBox::SetClientDataType(wxClientDataType type) {
  // The first client data given to a list without any: every row gets a place for it.
  if (Answers() && type == wxClientData_Void && rowData.empty()) rowData.resize(captions.size(), nullptr);
  wxComboBox::SetClientDataType(type);
}

int TLazyComboBox::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos,
                                 void** clientData, wxClientDataType type) {
  if (Answers()) FillNow();
  if (!passingOn) rowsWidthKnown = false;
  return wxComboBox::DoInsertItems(items, pos, clientData, type);
}

void TLazyComboBox::DoSetItemClientData(unsigned int n, void* clientData) {
  if (!Answers()) {
    wxComboBox::DoSetItemClientData(n, clientData);
    return;
  }
  if (n < rowData.size()) rowData[n] = clientData;
  if (static_cast<int>(n) == selection) ShowSelectedRow();
}

void* TLazyComboBox::DoGetItemClientData(unsigned int n) const {
  if (!Answers()) return wxComboBox::DoGetItemClientData(n);
  return n < rowData.size() ? rowData[n] : nullptr;
}

void TLazyComboBox::DoClear() {
  if (Answers()) FillNow();
  if (!passingOn) rowsWidthKnown = false;
  wxComboBox::DoClear();
}

void TLazyComboBox::DoDeleteOneItem(unsigned int n) {
  if (Answers()) FillNow();
  if (!passingOn) rowsWidthKnown = false;
  wxComboBox::DoDeleteOneItem(n);
}

wxSize TLazyComboBox::DoGetBestSize() const {
  const wxFont font = GetFont();
  if (!rowsWidthKnown || !(font == rowsWidthFont)) {
    // Measures the rows this list answers with, its own copy or the toolkit's.
    rowsWidth = wxChoiceBase::DoGetBestSize().x;
    rowsWidthFont = font;
    rowsWidthKnown = true;
  }
  return GetSizeFromTextSize(rowsWidth);
}
