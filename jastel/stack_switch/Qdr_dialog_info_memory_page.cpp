/*
 * Shows the memory-mode display settings: a flag for generated memory descriptions, one
 * description field per memory, and the memory-mode button labels. The flag and the labels are
 * enabled only in memory mode. The description fields are enabled only when the configuration says
 * descriptions are typed. A button mode change refreshes the labels and then the descriptions, and
 * fields are matched to their memory or button by control id.
 */
#include "Qdr_dialog_info_memory_page.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Qdr_dialog_labels.h"
#include "Qdr_dialog_values.h"
#include "accessory.h"
#include "wx_modification.h"
#include "wx_modification_ui.h"

namespace {
using Ids = TDialogIds_Qdr;
using Page = TInfoMemoryModePage_Qdr;
using Labels = TDialogLabels_Qdr;
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TInfoMemoryModePage_Qdr, TDialogPage_Qdr)
  EVT_CHECKBOX(Ids::ID_CHECK_GENER_MEM_DESCRIPTION, Page::OnCheckGenerMemDescription)
  EVT_COMMAND_RANGE(Ids::ID_TEXT_MEM_DESCRIPTION_1, Ids::ID_TEXT_MEM_DESCRIPTION_LAST, wxEVT_TEXT,
                    Page::OnTextMemoryDescription)
  EVT_COMMAND_RANGE(Ids::ID_TEXT_MEM_BUTTON_LABEL_1, Ids::ID_TEXT_MEM_BUTTON_LABEL_LAST, wxEVT_TEXT,
                    Page::OnTextMemoryModeButtonLabel)
wxEND_EVENT_TABLE()
// clang-format on

void TInfoMemoryModePage_Qdr::Build() {
  generMemDescriptionBox = new wxCheckBox(this, Ids::ID_CHECK_GENER_MEM_DESCRIPTION,
                                          Labels::Text(Labels::GENER_MEM_DESCRIPTION));
  AddGroup(Column({generMemDescriptionBox}));

  auto* descriptions = new wxFlexGridSizer(2, 5, 10);
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
    // The label is kept so it can be greyed out together with its field.
    memDescriptionLabel[i] =
        new wxStaticText(this, wxID_ANY, Labels::Numbered(Labels::MEM_DESCRIPTION_N, i));
    descriptions->Add(memDescriptionLabel[i], 0, wxALIGN_CENTER_VERTICAL);
    memDescriptionField[i] = NewTextField(Ids::Id(Ids::MEM_DESCRIPTION_FIELDS, i), 200,
                                          MEM_DESCRIPTION_LENGTH, DESCRIPTION_SAMPLE);
    descriptions->Add(memDescriptionField[i]);
  }
  AddGroup(descriptions);
  AddGroup(NewButtonLabelRow(Ids::MEM_BUTTON_LABEL_FIELDS, memButtonLabels));
}

void TInfoMemoryModePage_Qdr::UpdateButtonModeDependentControls() {
  const bool memoryMode = configuration->IsMemoryModeEnabled();
  generMemDescriptionBox->Enable(memoryMode);
  memButtonLabels.Enable(memoryMode);
  generMemDescriptionBox->SetValue(configuration->IsGenerMemDescription());
  // The labels are refilled here, on each button mode change, from the stripped strings.
  for (int b = 0; b < NUMB_OF_BUTTONS; ++b)
    memButtonLabels.field[b]->SetValue(configuration->GetStripedStrMemButtonLabel(b));
  // Last, so the description fields follow the settings just shown.
  UpdateGenerMemDescrDependentControls();
}

void TInfoMemoryModePage_Qdr::UpdateGenerMemDescrDependentControls() {
  const bool typed = configuration->AreMemDescriptionsTyped();
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
    memDescriptionLabel[i]->Enable(typed);
    memDescriptionField[i]->Enable(typed);
    // Values are refreshed even while the fields are disabled.
    memDescriptionField[i]->SetValue(
        TDialogValues_Qdr::FieldText(configuration->GetStrMemDescription(i)));
  }
}

// ---------------------------------------------------------------- handlers

void TInfoMemoryModePage_Qdr::OnCheckGenerMemDescription(wxCommandEvent&) {
  configuration->SetGenerMemDescription(generMemDescriptionBox->GetValue());
  // Refreshed at once so the description fields are enabled or greyed by the new flag.
  UpdateGenerMemDescrDependentControls();
}

void TInfoMemoryModePage_Qdr::OnTextMemoryDescription(wxCommandEvent& event) {
  const int i = IndexOf(Ids::MEM_DESCRIPTION_FIELDS, event);
  // An id outside the description fields is ignored.
  if (i < 0) return;
  // Trimmed before storing, so memory i gets what its field shows.
  TAccessory::TrimExcessSpaces(memDescriptionField[i], MEM_DESCRIPTION_LENGTH);
  configuration->SetMemDescription(i, memDescriptionField[i]->GetValue());
}

void TInfoMemoryModePage_Qdr::OnTextMemoryModeButtonLabel(wxCommandEvent& event) {
  const int b = IndexOf(Ids::MEM_BUTTON_LABEL_FIELDS, event);
  if (b < 0) return;
  // Stored stripped and centred, like the base-mode labels.
  configuration->SetMemButtonLabelStripedCentered(b, memButtonLabels.TrimTyped(b));
}
