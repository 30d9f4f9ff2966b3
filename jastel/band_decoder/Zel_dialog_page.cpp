#include "Zel_dialog_page.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/valtext.h>

#include <algorithm>

#include "Zel_dialog_values.h"
#include "wx_modification_ui.h"

TDialogPage_Zel::TDialogPage_Zel(wxWindow* book, TAdvancedSettingsDialog_Zel* dialog,
                                 TConfiguration_Zel* configuration)
    : wxPanel(book), dialog(dialog), configuration(configuration) {}

void TDialogPage_Zel::EnsureBuilt() {
  if (built) return;
  built = true;
  auto* pageSizer = new wxBoxSizer(wxVERTICAL);
  content = new wxBoxSizer(wxVERTICAL);
  pageSizer->Add(content, 1, wxALL | wxEXPAND, 10);
  SetSizer(pageSizer);
  Build();
  content->AddStretchSpacer(1);
  // Every control is still shown here: the size taken now leaves room for
  // whatever a setting shows later, so nothing is clipped when it changes.
  SetMinSize(GetSizer()->GetMinSize());
  UpdateAll();
}

void TDialogPage_Zel::AddGroup(wxSizer* group, int indent) {
  if (groups++ > 0) content->AddSpacer(12);
  content->Add(group, 0, wxLEFT, indent);
}

void TDialogPage_Zel::EnableList(wxChoice* list, wxWindow* label) {
  const unsigned count = list->GetCount();
  const bool enabled = count > 1 || (count == 1 && list->GetSelection() == wxNOT_FOUND);
  list->Enable(enabled);
  if (label) label->Enable(enabled);
}

TTextCtrl* TDialogPage_Zel::NewNumberField(int id, int width, unsigned maximumLength, long filter,
                                           const wxString& sample) {
  auto* field = new TTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(width, -1),
                              wxTE_RIGHT, wxTextValidator(filter));
  field->SetMaxLength(maximumLength);
  // The theme's padding comes on top of the text: the sample must not be clipped.
  const int needed = field->GetSizeFromTextSize(field->GetTextExtent(sample).x).x;
  field->SetMinSize(wxSize(std::max(width, needed), -1));
  return field;
}

void TDialogPage_Zel::ShowStoredIfClamped(TTextCtrl* field, const TTypedValue& typed,
                                          const wxString& stored) {
  if (!typed.clamped) return;
  field->SetValue(stored);
  field->SetInsertionPointEnd();
  wxBell();
}
