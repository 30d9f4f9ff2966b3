/*
 * Base of the dialog's pages. BuildPage lays out a vertical content sizer and calls the subclass's
 * Build, which adds its groups through AddGroup. AddGroup therefore works only from within Build,
 * because content exists only from then on. The helpers create text fields, button label rows and
 * lists, each at least a given width and wider if its sample text or captions need it.
 */
#include "Qdr_dialog_page.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "Qdr_dialog_labels.h"
#include "accessory.h"
#include "wx_modification.h"
#include "wx_modification_ui.h"

namespace {
// The widest button label the label fields must show in full.
const char* const LABEL_SAMPLE = "MMMMM";
}  // namespace

const char* const TDialogPage_Qdr::CALL_SIGN_SAMPLE = "MM0MMM/MM";
const char* const TDialogPage_Qdr::DESCRIPTION_SAMPLE = "Tarnis Triangle V. Array";

void TButtonLabelRow_Qdr::Enable(bool enabled) {
  label->Enable(enabled);
  for (int b = 0; b < NUMB_OF_BUTTONS; ++b) {
    header[b]->Enable(enabled);
    field[b]->Enable(enabled);
  }
}

// This trims the field itself, limited to BUTTON_LABEL_LENGTH, and then returns the value that
// remains.
wxString TButtonLabelRow_Qdr::TrimTyped(int b) {
  TAccessory::TrimExcessSpaces(field[b], BUTTON_LABEL_LENGTH);
  TAccessory::TrimLeadingSpaces(field[b]);
  return field[b]->GetValue();
}

TDialogPage_Qdr::TDialogPage_Qdr(wxWindow* book, TAdvancedSettingsDialog_Qdr* dialog,
                                 TConfiguration_Qdr* configuration)
    : wxPanel(book), dialog(dialog), configuration(configuration) {}

void TDialogPage_Qdr::BuildPage() {
  // content is set on the first call, so later calls change nothing.
  if (content) return;
  auto* pageSizer = new wxBoxSizer(wxVERTICAL);
  content = new wxBoxSizer(wxVERTICAL);
  pageSizer->Add(content, 1, wxALL | wxEXPAND, 10);
  SetSizer(pageSizer);
  // The groups sit in the upper part of the page: less free space above
  // them than below.
  content->AddStretchSpacer(1);
  Build();
  // The two spacers split the free height 1:2. For example, 90 px left over puts 30 px above the
  // groups and 60 px below them.
  content->AddStretchSpacer(2);
}

void TDialogPage_Qdr::AddGroup(wxSizer* group) {
  // Groups keep a minimum distance even on the tallest page, where the
  // stretchable spaces get nothing.
  if (groups++ > 0) content->Add(0, 15, 1);
  content->Add(group);
}

// Gaps go only between windows. An empty list gives an empty column.
wxSizer* TDialogPage_Qdr::Column(std::initializer_list<wxWindow*> windows, int gap) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  bool first = true;
  for (wxWindow* window : windows) {
    if (!first) column->AddSpacer(gap);
    column->Add(window);
    first = false;
  }
  return column;
}

TTextCtrl* TDialogPage_Qdr::NewTextField(int id, int width, int maximumLength,
                                         const wxString& sample, long style) {
  // Every field gets wxTE_PROCESS_ENTER and ASCII validation, whatever style the caller passes.
  auto* field = new TTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(width, -1),
                              style | wxTE_PROCESS_ENTER, TAsciiTextValidator());
  field->SetMaxLength(static_cast<unsigned long>(maximumLength));
  // The theme's padding comes on top of the text: the sample must not be clipped.
  const int needed = field->GetSizeFromTextSize(field->GetTextExtent(sample).x).x;
  // For example, with width 50 and a sample that needs 62 px including padding, the minimum
  // becomes 62.
  field->SetMinSize(wxSize(std::max(width, needed), -1));
  return field;
}

wxSizer* TDialogPage_Qdr::NewButtonLabelRow(TDialogIds_Qdr::TRow fields,
                                            TButtonLabelRow_Qdr& row) {
  // One column for the row label and one per button; the header row starts with an empty cell
  // above the label.
  auto* grid = new wxFlexGridSizer(NUMB_OF_BUTTONS + 1, 5, 10);
  grid->AddSpacer(0);
  for (int b = 0; b < NUMB_OF_BUTTONS; ++b) {
    row.header[b] = new wxStaticText(this, wxID_ANY, TDialogLabels_Qdr::Numbered(TDialogLabels_Qdr::BUTTON_N, b));
    grid->Add(row.header[b], 0, wxALIGN_CENTER_HORIZONTAL);
  }
  row.label = new wxStaticText(this, wxID_ANY, TDialogLabels_Qdr::Text(TDialogLabels_Qdr::BUTTON_LABELS));
  grid->Add(row.label, 0, wxALIGN_CENTER_VERTICAL);
  for (int b = 0; b < NUMB_OF_BUTTONS; ++b) {
    row.field[b] = NewTextField(TDialogIds_Qdr::Id(fields, b), 50, BUTTON_LABEL_LENGTH,
                                LABEL_SAMPLE, wxTE_CENTRE);
    grid->Add(row.field[b], 0, wxALIGN_CENTER_HORIZONTAL);
  }
  return grid;
}

// The list stays empty; its items are added later by the page's update methods.
wxChoice* TDialogPage_Qdr::NewList(int id, int width, const wxArrayString& captions) {
  auto* list = new wxChoice(this, id, wxDefaultPosition, wxSize(width, -1));
  FitListWidth(list, width, captions);
  return list;
}

void TDialogPage_Qdr::FitListWidth(wxChoice* list, int width, const wxArrayString& captions) {
  // The captions go in only to be measured. InvalidateBestSize drops the cached size so
  // GetBestSize counts them, and Clear then empties the list again. For example, a best width of
  // 120 with width 90 gives a minimum of 128.
  list->Append(captions);
  list->InvalidateBestSize();
  // A little air between the longest text and the arrow.
  const int needed = list->GetBestSize().x + 8;
  list->Clear();
  list->SetMinSize(wxSize(std::max(width, needed), -1));
}
