/*
 * Builds the memories grid, one row per memory, and keeps it in step with the configuration
 * record. Each handler finds its memory from the event id, passes the control's value to the
 * record's setter, and then re-reads the record through a chain of per-memory updates. The chain
 * runs AUX, then T/R split, then RX, each step calling the next, so a change refreshes everything
 * after it for that memory only. UpdateAntennasDependentControls refills every row and decides
 * whether the AUX and BOP columns show. Lists are created empty and get their items only from the
 * update methods.
 */
#include "Qdr_dialog_memories_page.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Qdr_const_ui.h"
#include "Qdr_dialog_labels.h"
#include "Qdr_dialog_values.h"
#include "list_fill_ui.h"
#include "list_selection_ui.h"
#include "wx_modification.h"

namespace {

using Ids = TDialogIds_Qdr;
using Page = TMemoriesPage_Qdr;
using Labels = TDialogLabels_Qdr;

// The public update methods accept any index, so this check makes them do nothing for out-of-range
// values, such as -1 from IndexOf or NUMB_OF_MEMORIES itself.
bool IsMemoryIndex(int i) { return i >= 0 && i < NUMB_OF_MEMORIES; }

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TMemoriesPage_Qdr, TDialogPage_Qdr)
  EVT_COMMAND_RANGE(Ids::ID_COMBO_MEM_AUX_1, Ids::ID_COMBO_MEM_AUX_LAST, wxEVT_CHOICE,
                    Page::OnComboMemAux)
  EVT_COMMAND_RANGE(Ids::ID_CHECK_MEM_TR_SPLIT_1, Ids::ID_CHECK_MEM_TR_SPLIT_LAST, wxEVT_CHECKBOX,
                    Page::OnCheckMemTrSplit)
  EVT_COMMAND_RANGE(Ids::ID_COMBO_MEM_RX_1, Ids::ID_COMBO_MEM_RX_LAST, wxEVT_CHOICE,
                    Page::OnComboMemRx)
  EVT_COMMAND_RANGE(Ids::ID_COMBO_MEM_TX_1, Ids::ID_COMBO_MEM_TX_LAST, wxEVT_CHOICE,
                    Page::OnComboMemTx)
  EVT_COMMAND_RANGE(Ids::ID_CHECK_MEM_RX_BOP_1, Ids::ID_CHECK_MEM_RX_BOP_LAST, wxEVT_CHECKBOX,
                    Page::OnCheckMemIndependentRxBop)
  EVT_COMMAND_RANGE(Ids::ID_CHECK_MEM_TX_BOP_1, Ids::ID_CHECK_MEM_TX_BOP_LAST, wxEVT_CHECKBOX,
                    Page::OnCheckMemIndependentTxBop)
  EVT_CHECKBOX(Ids::ID_CHECK_LOAD_MEM1_AT_POWER_UP, Page::OnCheckLoadMem1AtPowerUp)
wxEND_EVENT_TABLE()
// clang-format on

void TMemoriesPage_Qdr::Build() {
  // The captions only size the lists: NewList measures them and leaves each list empty.
  const wxArrayString auxCaptions = TDialogValues_Qdr::AuxCaptions();
  const wxArrayString rxTxCaptions = TDialogValues_Qdr::RxTxCaptions();
  // Seven columns: the memory's name, then the six controls of a row.
  auto* grid = new wxFlexGridSizer(7, 5, 10);
  auto addHeader = [this, grid](Labels::TText caption) {
    auto* header = new wxStaticText(this, wxID_ANY, Labels::Text(caption));
    grid->Add(header, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);
    return header;
  };
  // An empty cell in the name column lines the headers up over the controls.
  grid->AddSpacer(0);
  // Only the headers that may be hidden later are kept in members.
  memAuxHeader = addHeader(Labels::MEM_AUX_HEADER);
  addHeader(Labels::MEM_TR_SPLIT_HEADER);
  addHeader(Labels::MEM_RX_HEADER);
  rxBopHeader = addHeader(Labels::MEM_BOP_HEADER);
  addHeader(Labels::MEM_TX_HEADER);
  txBopHeader = addHeader(Labels::MEM_BOP_HEADER);

  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
    grid->Add(new wxStaticText(this, wxID_ANY, Labels::Numbered(Labels::MEMORY_N, i)), 0,
              wxALIGN_CENTER_VERTICAL);
    // The widths 70 and 90 are minimums; NewList widens a list when a caption needs more room.
    memAuxList[i] = NewList(Ids::Id(Ids::MEM_AUX_LISTS, i), 70, auxCaptions);
    grid->Add(memAuxList[i], 0, wxALIGN_CENTER);
    memTrSplitBox[i] = new wxCheckBox(this, Ids::Id(Ids::MEM_TR_SPLIT_BOXES, i), wxString());
    grid->Add(memTrSplitBox[i], 0, wxALIGN_CENTER);
    memRxList[i] = NewList(Ids::Id(Ids::MEM_RX_LISTS, i), 90, rxTxCaptions);
    grid->Add(memRxList[i], 0, wxALIGN_CENTER);
    memRxBopBox[i] = new wxCheckBox(this, Ids::Id(Ids::MEM_RX_BOP_BOXES, i), wxString());
    grid->Add(memRxBopBox[i], 0, wxALIGN_CENTER);
    memTxList[i] = NewList(Ids::Id(Ids::MEM_TX_LISTS, i), 90, rxTxCaptions);
    grid->Add(memTxList[i], 0, wxALIGN_CENTER);
    memTxBopBox[i] = new wxCheckBox(this, Ids::Id(Ids::MEM_TX_BOP_BOXES, i), wxString());
    grid->Add(memTxBopBox[i], 0, wxALIGN_CENTER);
  }
  AddGroup(grid);

  loadMem1AtPowerUpBox =
      new wxCheckBox(this, Ids::ID_CHECK_LOAD_MEM1_AT_POWER_UP, Labels::Text(Labels::LOAD_MEM1_AT_POWER_UP));
  AddGroup(Column({loadMem1AtPowerUpBox}));
}

// The AUX list holds only the allowed items, so the record's AUX is turned into a filtered index
// before it is selected. Every memory then runs its whole update chain.
void TMemoriesPage_Qdr::UpdateAntennasDependentControls() {
  const bool subradio = configuration->IsPossibleSubradioFeedAux();
  memAuxHeader->Show(subradio);
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
    TConstants_Qdr::FillComboBoxAux(memAuxList[i], configuration->GetMemAuxAllowed());
    SelectListItem(memAuxList[i],
                   configuration->GetFilteredIndexOfMemAux(configuration->GetMemory(i)));
    memAuxList[i]->Show(subradio);
    UpdateMemAuxDependentControls(i);
  }

  // Both BOP columns and their headers show or hide together, and their values are set even while
  // they are hidden.
  const bool independentBop = configuration->IsMemoryIndependentBopOffered();
  rxBopHeader->Show(independentBop);
  txBopHeader->Show(independentBop);
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
    memRxBopBox[i]->Show(independentBop);
    memTxBopBox[i]->Show(independentBop);
    memRxBopBox[i]->SetValue(configuration->IsMemoryIndependentBop(i, false));
    memTxBopBox[i]->SetValue(configuration->IsMemoryIndependentBop(i, true));
  }
}

// The memory's AUX decides the RX and TX choices, so both lists are refilled from the same set.
void TMemoriesPage_Qdr::UpdateMemAuxDependentControls(int i) {
  if (!IsMemoryIndex(i)) return;
  const t_status memory = configuration->GetMemory(i);
  memTrSplitBox[i]->SetValue(configuration->IsMemoryTrSplit(i));
  const TRxTxChoices choices = configuration->GetMemRxTxChoices(memory);
  // Refilling drops the old selection, which is why the selections are set again afterwards.
  for (wxChoice* list : {memRxList[i], memTxList[i]}) FillListWithChoices(list, choices);
  SelectListItem(memTxList[i], configuration->GetFilteredIndexOfMemTx(memory));
  SelectListItem(memRxList[i], configuration->GetFilteredIndexOfMemRx(memory));
  // This call goes on to the RX step, so one call here refreshes the whole row.
  UpdateMemTrSplitDependentControls(i);
}

void TMemoriesPage_Qdr::UpdateMemTrSplitDependentControls(int i) {
  if (!IsMemoryIndex(i)) return;
  const bool split = configuration->IsMemoryTrSplit(i);
  // Without a split, the TX list and TX BOP box are disabled and only mirror the RX side.
  memTxList[i]->Enable(split);
  memTxBopBox[i]->Enable(split);
  UpdateMemRxDependentControls(i);
}

void TMemoriesPage_Qdr::UpdateMemRxDependentControls(int i) {
  if (!IsMemoryIndex(i)) return;
  // With a split, the TX is the user's own choice and there is nothing to mirror.
  if (configuration->IsMemoryTrSplit(i)) return;
  // Without T/R split the TX mirrors the RX (the configuration has copied it).
  SelectListItem(memTxList[i], configuration->GetFilteredIndexOfMemTx(configuration->GetMemory(i)));
  memTxBopBox[i]->SetValue(configuration->IsMemoryIndependentBop(i, true));
}

void TMemoriesPage_Qdr::UpdateLoadMem1AtPowerUp() {
  loadMem1AtPowerUpBox->SetValue(configuration->IsLoadMem1AtPowerUp());
}

// ---------------------------------------------------------------- handlers

void TMemoriesPage_Qdr::OnComboMemAux(wxCommandEvent& event) {
  // IndexOf gives -1 for an id outside the row, and the row is null when nothing is selected;
  // either one ends the handler.
  const int i = IndexOf(Ids::MEM_AUX_LISTS, event);
  if (i < 0) return;
  const auto* row = SelectedListRow<TAuxItem>(memAuxList[i]);
  if (!row) return;
  configuration->SetMemoryAuxOnly(i, row->aux);
  // A new AUX changes the RX and TX choices, so the row is refreshed from the AUX step on.
  UpdateMemAuxDependentControls(i);
}

void TMemoriesPage_Qdr::OnCheckMemTrSplit(wxCommandEvent& event) {
  const int i = IndexOf(Ids::MEM_TR_SPLIT_BOXES, event);
  if (i < 0) return;
  configuration->SetMemoryTrSplit(i, memTrSplitBox[i]->GetValue());
  UpdateMemTrSplitDependentControls(i);
}

void TMemoriesPage_Qdr::OnComboMemRx(wxCommandEvent& event) {
  const int i = IndexOf(Ids::MEM_RX_LISTS, event);
  if (i < 0) return;
  const auto* row = SelectedListRow<TRxTxItem>(memRxList[i]);
  if (!row) return;
  configuration->SetMemoryRx(i, row->is_bop, row->is_aux, row->rxtx);
  // Without a split the TX follows the RX, so the mirrored TX is shown again.
  UpdateMemRxDependentControls(i);
}

void TMemoriesPage_Qdr::OnComboMemTx(wxCommandEvent& event) {
  const int i = IndexOf(Ids::MEM_TX_LISTS, event);
  if (i < 0) return;
  const auto* row = SelectedListRow<TRxTxItem>(memTxList[i]);
  if (!row) return;
  // The TX has nothing that depends on it, so no update follows.
  configuration->SetMemoryTx(i, row->is_bop, row->is_aux, row->rxtx);
}

void TMemoriesPage_Qdr::OnCheckMemIndependentRxBop(wxCommandEvent& event) {
  const int i = IndexOf(Ids::MEM_RX_BOP_BOXES, event);
  if (i < 0) return;
  configuration->SetMemoryIndependentBop(i, false, memRxBopBox[i]->GetValue());
  // The RX BOP can change the mirrored TX BOP, so the RX step runs again.
  UpdateMemRxDependentControls(i);
}

void TMemoriesPage_Qdr::OnCheckMemIndependentTxBop(wxCommandEvent& event) {
  const int i = IndexOf(Ids::MEM_TX_BOP_BOXES, event);
  if (i < 0) return;
  configuration->SetMemoryIndependentBop(i, true, memTxBopBox[i]->GetValue());
}

void TMemoriesPage_Qdr::OnCheckLoadMem1AtPowerUp(wxCommandEvent&) {
  configuration->SetLoadMem1AtPowerUp(loadMem1AtPowerUpBox->GetValue());
}
