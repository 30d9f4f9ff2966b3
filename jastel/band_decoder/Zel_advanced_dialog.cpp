/*
 * Builds the band decoder's advanced-settings dialog from five pages on a notebook, then lets the
 * shared frame add the buttons and fit. Each page gets EnsureBuilt before it is added, and
 * CompleteOnView when it comes on view or when BuildAllPages runs. UpdateControls refreshes only
 * pages that report IsBuilt. The pages receive the dialog, and the many Update methods pass a
 * change of one setting on to the pages whose controls depend on it.
 */
#include "Zel_advanced_dialog.h"

#include <wx/sizer.h>

#include "Zel_configuration.h"
#include "Zel_dialog_band_data_page.h"
#include "Zel_dialog_band_plan_page.h"
#include "Zel_dialog_cw_ptt_page.h"
#include "Zel_dialog_labels.h"
#include "Zel_dialog_outputs_page.h"
#include "Zel_dialog_special_page.h"
#include "Zel_device_page.h"
#include "wx_modification_ui.h"

// clang-format off
wxBEGIN_EVENT_TABLE(TAdvancedSettingsDialog_Zel, TAdvancedSettingsDialog)
  EVT_NOTEBOOK_PAGE_CHANGED(wxID_ANY, TAdvancedSettingsDialog_Zel::OnPageChanged)
wxEND_EVENT_TABLE()
// clang-format on

TAdvancedSettingsDialog_Zel::TAdvancedSettingsDialog_Zel(wxWindow* parent, TDevice_Zel* device,
                                                         TConfiguration_Zel* configuration)
    : TAdvancedSettingsDialog(parent, device), device_Zel(device), configuration(configuration) {
  auto* mainSizer = new wxBoxSizer(wxVERTICAL);
  notebook = new TNotebook(this, wxID_ANY);
  bandDataPage = new TBandDataPage_Zel(notebook, this, configuration);
  cwPttPage = new TCwPttPage_Zel(notebook, this, configuration);
  bandPlanPage = new TBandPlanPage_Zel(notebook, this, configuration);
  outputsPage = new TOutputsPage_Zel(notebook, this, configuration);
  specialPage = new TSpecialPage_Zel(notebook, this, configuration);
  // Pages are built before AddPage, so the notebook measures pages that already hold their
  // controls.
  for (TDialogPage_Zel* page : std::initializer_list<TDialogPage_Zel*>{
           bandDataPage, cwPttPage, bandPlanPage, outputsPage, specialPage})
    page->EnsureBuilt();
  using Labels = TDialogLabels_Zel;
  // Only the first page is selected as it is added.
  notebook->AddPage(bandDataPage, Labels::Text(Labels::PAGE_BAND_DATA), true);
  notebook->AddPage(cwPttPage, Labels::Text(Labels::PAGE_CW_PTT));
  notebook->AddPage(bandPlanPage, Labels::Text(Labels::PAGE_BAND_PLAN));
  notebook->AddPage(outputsPage, Labels::Text(Labels::PAGE_OUTPUTS));
  notebook->AddPage(specialPage, Labels::Text(Labels::PAGE_SPECIAL));
  // Each page keeps room for everything it can show (see EnsureBuilt).
  notebook->SetMinSize(notebook->GetBestSize());
  mainSizer->Add(notebook, 1, wxALL | wxEXPAND, 5);

  // FinishDialogCreation calls UpdateControls, which fills only the pages already built.
  FinishDialogCreation(mainSizer);
}

void TAdvancedSettingsDialog_Zel::BuildAllPages() {
  for (TDialogPage_Zel* page : std::initializer_list<TDialogPage_Zel*>{
           bandDataPage, cwPttPage, bandPlanPage, outputsPage, specialPage})
    page->CompleteOnView();
}

void TAdvancedSettingsDialog_Zel::OnPageChanged(wxBookCtrlEvent& event) {
  // Skip lets the notebook's own handling of the change go on.
  event.Skip();
  // Page-changed events propagate, so ones from notebooks nested inside a page reach this handler
  // too; only the dialog's own notebook is acted on.
  if (event.GetEventObject() != notebook) return;
  // A current page that is missing, or is not a TDialogPage_Zel, is left alone.
  auto* page = dynamic_cast<TDialogPage_Zel*>(notebook->GetCurrentPage());
  if (page) page->CompleteOnView();
}

// ---------------------------------------------------------------- updates

void TAdvancedSettingsDialog_Zel::UpdateControls() {
  // A page not built yet shows the record when it is built.
  for (TDialogPage_Zel* page : std::initializer_list<TDialogPage_Zel*>{
           bandDataPage, cwPttPage, bandPlanPage, outputsPage, specialPage})
    if (page->IsBuilt()) page->UpdateAll();
}

// A new rig type refreshes three pages. This includes the full-rig-interface and split parts that
// UpdateFullRigInterfaceDependentControls and UpdateSplitDependentControls otherwise refresh on
// their own.
void TAdvancedSettingsDialog_Zel::UpdateRigTypeDependentControls() {
  bandDataPage->UpdateRigTypeDependentControls();
  cwPttPage->UpdateRigTypeDependentValues();
  cwPttPage->UpdateFullRigInterfaceDependentControls();
  outputsPage->UpdateSplitDependentControls();
  outputsPage->UpdateOutCheckBoxes();
}

void TAdvancedSettingsDialog_Zel::UpdateFullRigInterfaceDependentControls() {
  cwPttPage->UpdateFullRigInterfaceDependentControls();
}

void TAdvancedSettingsDialog_Zel::UpdateCatProtocolDependentControls() {
  bandDataPage->UpdateCatProtocolDependentControls();
}

void TAdvancedSettingsDialog_Zel::UpdateCwPttSourceDependentControls() {
  cwPttPage->UpdateCwPttSourceDependentControls();
}

void TAdvancedSettingsDialog_Zel::UpdateBandPlanControls(bool keepText) {
  bandPlanPage->UpdateBandPlanControls(keepText);
}

void TAdvancedSettingsDialog_Zel::UpdateAntennaSwitchDependentControls() {
  outputsPage->UpdateAntennaSwitchDependentControls();
}

void TAdvancedSettingsDialog_Zel::UpdateSplitDependentControls() {
  outputsPage->UpdateSplitDependentControls();
}

// Refreshes the output check boxes of one band; the overload without a band refreshes them without
// naming one, as the rig-type update does.
void TAdvancedSettingsDialog_Zel::UpdateOutCheckBoxes(int band) {
  outputsPage->UpdateOutCheckBoxes(band);
}

void TAdvancedSettingsDialog_Zel::UpdateOutCheckBoxes() { outputsPage->UpdateOutCheckBoxes(); }

void TAdvancedSettingsDialog_Zel::UpdateMultiOutDependentControls() {
  specialPage->UpdateMultiOutDependentControls();
}

void TAdvancedSettingsDialog_Zel::UpdateGenerateFreqPulseDependentControls() {
  specialPage->UpdateGenerateFreqPulseDependentControls();
}
