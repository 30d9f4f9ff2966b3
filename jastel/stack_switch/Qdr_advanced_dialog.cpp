/*
 * Builds the advanced settings dialog as a notebook of page objects, the last tab being a panel
 * that holds a second notebook with three info pages. Each page gets the dialog and the
 * configuration copy. A page writes each change straight into the copy and then calls the dialog's
 * Update* methods. Those methods fan the change out to every page it concerns and lay the pages
 * out again after controls are shown or hidden. The constructor builds every page, fixes the
 * notebook's minimum size, finishes the dialog and fills the stack type list, and only then shows
 * the configuration.
 */
#include "Qdr_advanced_dialog.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include "Qdr_device_page.h"
#include "Qdr_dialog_labels.h"
#include "Qdr_dialog_button_control_page.h"
#include "Qdr_dialog_hot_switch_page.h"
#include "Qdr_dialog_info_exclusive_page.h"
#include "Qdr_dialog_info_general_page.h"
#include "Qdr_dialog_info_memory_page.h"
#include "Qdr_dialog_memories_page.h"
#include "Qdr_dialog_switch_operation_page.h"
#include "wx_modification_ui.h"

namespace {

using Labels = TDialogLabels_Qdr;

// Lays out each page of book and descends into any notebook that is a direct child of a page. The
// info panel's infoNotebook is such a child, so its three pages are laid out too. A null book does
// nothing.
void LayoutPagesOf(wxBookCtrlBase* book) {
  if (!book) return;
  for (size_t i = 0; i < book->GetPageCount(); ++i) {
    wxWindow* page = book->GetPage(i);
    page->Layout();
    for (wxWindow* child : page->GetChildren())
      if (auto* inner = dynamic_cast<wxBookCtrlBase*>(child)) LayoutPagesOf(inner);
  }
}

// Builds a page of `book` and adds it there.
template <typename Page>
Page* AddNewPage(wxBookCtrlBase* book, TAdvancedSettingsDialog_Qdr* dialog,
                 TConfiguration_Qdr* configuration, TDialogLabels_Qdr::TText caption,
                 bool select = false) {
  // The controls are built before AddPage, so the book sizes the page with its contents; select
  // makes this page the open tab.
  auto* page = new Page(book, dialog, configuration);
  page->BuildPage();
  book->AddPage(page, TDialogLabels_Qdr::Text(caption), select);
  return page;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TAdvancedSettingsDialog_Qdr, TAdvancedSettingsDialog)
  EVT_BUTTON(wxID_OK, TAdvancedSettingsDialog_Qdr::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

TAdvancedSettingsDialog_Qdr::TAdvancedSettingsDialog_Qdr(wxWindow* parent, TDevice_Qdr* device,
                                                         TConfiguration_Qdr* configuration)
    : TAdvancedSettingsDialog(parent, device), configuration(configuration) {
  auto* mainSizer = new wxBoxSizer(wxVERTICAL);
  notebook = new TNotebook(this, wxID_ANY);
  switchOperationPage = AddNewPage<TSwitchOperationPage_Qdr>(
      notebook, this, configuration, Labels::PAGE_SWITCH_OPERATION, true);
  hotSwitchProtectionPage = AddNewPage<THotSwitchProtectionPage_Qdr>(
      notebook, this, configuration, Labels::PAGE_HOT_SWITCH_PROTECTION);
  buttonControlPage =
      AddNewPage<TButtonControlPage_Qdr>(notebook, this, configuration, Labels::PAGE_BUTTON_CONTROL);
  memoriesPage = AddNewPage<TMemoriesPage_Qdr>(notebook, this, configuration, Labels::PAGE_MEMORIES);
  // The info panel tab is a plain panel, not a dialog page, so it is added directly.
  notebook->AddPage(CreateInfoPanelPage(notebook), Labels::Text(Labels::PAGE_INFO_PANEL));
  // Every control is still shown here: the size taken now leaves room for
  // whatever a stack type shows later, so nothing is clipped when it changes.
  notebook->SetMinSize(notebook->GetBestSize());
  mainSizer->Add(notebook, 1, wxALL | wxEXPAND, 5);

  // The stack type list is filled after the dialog is finished and before UpdateControls, which
  // begins by selecting the configuration's stack type on that page.
  FinishDialogCreation(mainSizer);
  switchOperationPage->FillStackTypeList();
  UpdateControls();
}

wxWindow* TAdvancedSettingsDialog_Qdr::CreateInfoPanelPage(wxWindow* book) {
  auto* page = new wxPanel(book);
  auto* pageSizer = new wxBoxSizer(wxVERTICAL);
  // The page panel is its parent, so LayoutPagesOf finds it among the panel's children.
  infoNotebook = new TNotebook(page, wxID_ANY);
  infoGeneralPage = AddNewPage<TInfoGeneralPage_Qdr>(infoNotebook, this, configuration,
                                                     Labels::PAGE_INFO_GENERAL, true);
  infoExclusiveModePage = AddNewPage<TInfoExclusiveModePage_Qdr>(
      infoNotebook, this, configuration, Labels::PAGE_INFO_EXCLUSIVE_MODE);
  infoMemoryModePage = AddNewPage<TInfoMemoryModePage_Qdr>(infoNotebook, this, configuration,
                                                           Labels::PAGE_INFO_MEMORY_MODE);
  pageSizer->Add(infoNotebook, 1, wxALL | wxEXPAND, 10);
  page->SetSizer(pageSizer);
  return page;
}

void TAdvancedSettingsDialog_Qdr::LayoutPages() { LayoutPagesOf(notebook); }

// ---------------------------------------------------------------- updates

void TAdvancedSettingsDialog_Qdr::UpdateControls() {
  // The full refresh covers the stack type, everything that hangs on it, and then the call sign,
  // which only this method refreshes.
  switchOperationPage->UpdateStackTypeSelection();
  UpdateStackTypeDependentControls();
  infoGeneralPage->UpdateCallSign();
}

// A stack type change also reaches the antennas- and button-mode-dependent controls. The button
// mode list is refilled and reselected before the controls that depend on it, and the pages are
// laid out last.
void TAdvancedSettingsDialog_Qdr::UpdateStackTypeDependentControls() {
  switchOperationPage->UpdateStackTypeDependentControls();
  UpdateAntennasDependentControls();
  hotSwitchProtectionPage->UpdateAll();
  buttonControlPage->UpdateButtonModeList();
  UpdateButtonModeDependentControls();
  memoriesPage->UpdateLoadMem1AtPowerUp();
  infoGeneralPage->UpdateSwitchDescription();
  LayoutPages();
}

void TAdvancedSettingsDialog_Qdr::UpdateAntennasDependentControls() {
  switchOperationPage->UpdateAntennasDependentControls();
  memoriesPage->UpdateAntennasDependentControls();
  infoExclusiveModePage->UpdateBaseButtonLabelsControls();
  LayoutPages();
}

void TAdvancedSettingsDialog_Qdr::UpdateValuesOfAuxBopControls() {
  switchOperationPage->UpdateValuesOfAuxBopControls();
}

// No relayout here, unlike the stack type and antennas updates.
void TAdvancedSettingsDialog_Qdr::UpdateButtonModeDependentControls() {
  buttonControlPage->UpdateButtonModeDependentControls();
  infoExclusiveModePage->UpdateButtonModeDependentControls();
  infoMemoryModePage->UpdateButtonModeDependentControls();
}

void TAdvancedSettingsDialog_Qdr::UpdateTxRxSimultanDependentControls() {
  infoExclusiveModePage->UpdateTxRxSimultanDependentControls();
}

void TAdvancedSettingsDialog_Qdr::UpdateBaseButtonLabelsControls() {
  infoExclusiveModePage->UpdateBaseButtonLabelsControls();
}

void TAdvancedSettingsDialog_Qdr::UpdateGenerMemDescrDependentControls() {
  infoMemoryModePage->UpdateGenerMemDescrDependentControls();
}

void TAdvancedSettingsDialog_Qdr::UpdateMemAuxDependentControls(int i) {
  memoriesPage->UpdateMemAuxDependentControls(i);
}

void TAdvancedSettingsDialog_Qdr::UpdateMemTrSplitDependentControls(int i) {
  memoriesPage->UpdateMemTrSplitDependentControls(i);
}

void TAdvancedSettingsDialog_Qdr::UpdateMemRxDependentControls(int i) {
  memoriesPage->UpdateMemRxDependentControls(i);
}

// ---------------------------------------------------------------- OK

void TAdvancedSettingsDialog_Qdr::OnOK(wxCommandEvent& event) {
  // Stored before Skip, so the clamped time is already in the copy when the base dialog ends with
  // OK.
  hotSwitchProtectionPage->StoreInhibitTimeOnOk();
  event.Skip();  // the dialog's own OK handling ends it with OK
}
