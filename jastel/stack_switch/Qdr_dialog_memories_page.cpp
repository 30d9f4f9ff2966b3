#include "Qdr_advanced_dialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include <algorithm>

#include "Qdr_const_ui.h"
#include "Qdr_device_page.h"
#include "accessory.h"
#include "wx_modification.h"
#include "wx_modification_ui.h"

namespace {

constexpr int INHIBIT_TIME_MIN = 26;
constexpr int INHIBIT_TIME_MAX = 200;

bool HasBit(uint8_t mask, int n) { return n >= 0 && n < 8 && ((mask >> n) & 1) != 0; }

// A device text without the padding the device needs: a field filled up to
// its maximum length with spaces would take no more typing.
wxString Unpadded(const wxString& text) {
  wxString trimmed = text;
  return trimmed.Trim(true);
}

// Samples of the widest texts the fields are expected to show in full.
const wxString LABEL_SAMPLE = "MMMMM";
const wxString CALL_SIGN_SAMPLE = "MM0MMM/MM";
const wxString DESCRIPTION_SAMPLE = "Tarnis Triangle V. Array";

// Makes the list wide enough for the longest of `captions` (and at least `width`).
void FitListWidth(wxChoice* list, int width, const wxArrayString& captions) {
  list->Append(captions);
  list->InvalidateBestSize();
  // A little air between the longest text and the arrow.
  const int needed = list->GetBestSize().x + 8;
  list->Clear();
  list->SetMinSize(wxSize(std::max(width, needed), -1));
}

wxArrayString StackTypeCaptions() {
  wxArrayString captions;
  for (const TStackTypeItem* row = TConstants_Qdr::STACK_TYPE_LIST; row->caption; ++row)
    captions.Add(row->caption);
  return captions;
}

wxArrayString ButtonModeCaptions() {
  wxArrayString captions;
  for (const TButtonModeItem* row = TConstants_Qdr::BUTTON_MODE_LIST; row->caption; ++row)
    captions.Add(row->caption);
  return captions;
}

wxArrayString AuxCaptions() {
  wxArrayString captions;
  for (const TAuxChoices::value_type& choice : TConstants_Qdr::BuildAuxChoices(0x0F))
    captions.Add(choice.caption);
  return captions;
}

// Every caption an RX or TX list can show, whatever the stack type and BOP list.
wxArrayString RxTxCaptions() {
  wxArrayString captions;
  for (const TStackTypeItem* row = TConstants_Qdr::STACK_TYPE_LIST; row->caption; ++row)
    for (const TRxTxChoices::value_type& choice : TConstants_Qdr::BuildRxTxChoices(
             row->stack_type, true, 0xFF, 0, row->possible_bop_list_length, row->possible_bop_list, false))
      if (captions.Index(choice.caption) == wxNOT_FOUND) captions.Add(choice.caption);
  return captions;
}

// One notebook page: a content box whose groups sit in the upper part of the page.
class TPageContent {
 public:
  explicit TPageContent(wxWindow* book) : page(new wxPanel(book)), content(new wxBoxSizer(wxVERTICAL)) {
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(content, 1, wxALL | wxEXPAND, 10);
    page->SetSizer(pageSizer);
    content->AddStretchSpacer(1);
  }
  void AddGroup(wxSizer* group) {
    // Groups keep a minimum distance even on the tallest page, where the
    // stretchable spaces get nothing.
    if (groups++ > 0) content->Add(0, 15, 1);
    content->Add(group);
  }
  wxPanel* Finish() {
    content->AddStretchSpacer(2);
    return page;
  }
  wxPanel* page;

 private:
  wxBoxSizer* content;
  int groups = 0;
};

wxSizer* Column(std::initializer_list<wxWindow*> windows, int gap = 5) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  bool first = true;
  for (wxWindow* window : windows) {
    if (!first) column->AddSpacer(gap);
    column->Add(window);
    first = false;
  }
  return column;
}

void LayoutPagesOf(wxBookCtrlBase* book) {
  if (!book) return;
  for (size_t i = 0; i < book->GetPageCount(); ++i) {
    wxWindow* page = book->GetPage(i);
    page->Layout();
    for (wxWindow* child : page->GetChildren())
      if (auto* inner = dynamic_cast<wxBookCtrlBase*>(child)) LayoutPagesOf(inner);
  }
}

using Dialog = TAdvancedSettingsDialog_Qdr;

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TAdvancedSettingsDialog_Qdr, TAdvancedSettingsDialog)
  EVT_CHOICE(Dialog::ID_COMBO_STACK_TYPE, Dialog::OnComboStackType)
  EVT_COMMAND_RANGE(Dialog::ID_CHECK_ANTENNA_1, Dialog::ID_CHECK_ANTENNA_1 + 7, wxEVT_CHECKBOX,
                    Dialog::OnCheckConnectedAntenas)
  EVT_COMMAND_RANGE(Dialog::ID_CHECK_ENABLE_AUX_ON_1, Dialog::ID_CHECK_ENABLE_AUX_ON_1 + 3, wxEVT_CHECKBOX,
                    Dialog::OnCheckEnableAuxOn)
  EVT_CHECKBOX(Dialog::ID_CHECK_ENABLE_AUX, Dialog::OnCheckEnableAux)
  EVT_COMMAND_RANGE(Dialog::ID_CHECK_ENABLE_BOP_1, Dialog::ID_CHECK_ENABLE_BOP_2, wxEVT_CHECKBOX,
                    Dialog::OnCheckEnableBop)
  EVT_TEXT(Dialog::ID_SPIN_INHIBIT_TIME, Dialog::OnSpinTextInhibitTime)
  EVT_CHECKBOX(Dialog::ID_CHECK_PTT_OUT_INSTEAD_OF_INH, Dialog::OnCheckPttOutInsteadOfInh)
  EVT_CHECKBOX(Dialog::ID_CHECK_DISABLE_PTT_CONNECTION_TEST,
               Dialog::OnCheckDisablePttConnectionTest)
  EVT_CHOICE(Dialog::ID_COMBO_BUTTON_MODE, Dialog::OnComboButtonMode)
  EVT_CHECKBOX(Dialog::ID_CHECK_MEMORY_MODE_AT_POWER_UP, Dialog::OnCheckMemoryModeAtPowerUp)
  EVT_CHECKBOX(Dialog::ID_CHECK_ENABLE_TR_SPLIT, Dialog::OnCheckEnableTrSplit)
  EVT_CHECKBOX(Dialog::ID_CHECK_ALLOW_MODIFY_MEMORIES, Dialog::OnCheckAllowModifyMemories)
  EVT_COMMAND_RANGE(Dialog::ID_COMBO_MEM_AUX_1, Dialog::ID_COMBO_MEM_AUX_1 + 3, wxEVT_CHOICE,
                    Dialog::OnComboMemAux)
  EVT_COMMAND_RANGE(Dialog::ID_CHECK_MEM_TR_SPLIT_1, Dialog::ID_CHECK_MEM_TR_SPLIT_1 + 3, wxEVT_CHECKBOX,
                    Dialog::OnCheckMemTrSplit)
  EVT_COMMAND_RANGE(Dialog::ID_COMBO_MEM_RX_1, Dialog::ID_COMBO_MEM_RX_1 + 3, wxEVT_CHOICE,
                    Dialog::OnComboMemRx)
  EVT_COMMAND_RANGE(Dialog::ID_COMBO_MEM_TX_1, Dialog::ID_COMBO_MEM_TX_1 + 3, wxEVT_CHOICE,
                    Dialog::OnComboMemTx)
  EVT_COMMAND_RANGE(Dialog::ID_CHECK_MEM_RX_BOP_1, Dialog::ID_CHECK_MEM_RX_BOP_1 + 3, wxEVT_CHECKBOX,
                    Dialog::OnCheckMemIndependentRxBop)
  EVT_COMMAND_RANGE(Dialog::ID_CHECK_MEM_TX_BOP_1, Dialog::ID_CHECK_MEM_TX_BOP_1 + 3, wxEVT_CHECKBOX,
                    Dialog::OnCheckMemIndependentTxBop)
  EVT_CHECKBOX(Dialog::ID_CHECK_LOAD_MEM1_AT_POWER_UP, Dialog::OnCheckLoadMem1AtPowerUp)
  EVT_TEXT(Dialog::ID_TEXT_CALL_SIGN, Dialog::OnTextCallSign)
  EVT_CHECKBOX(Dialog::ID_CHECK_DISPLAY_TX_RX_SIMULTANEOUSLY,
               Dialog::OnCheckDisplayTxRxSimultaneously)
  EVT_CHECKBOX(Dialog::ID_CHECK_DISPLAY_TX_RX_IN_TWO_LINES, Dialog::OnCheckDisplayTxRxInTwoLines)
  EVT_COMMAND_RANGE(Dialog::ID_TEXT_BASE_BUTTON_LABEL_1, Dialog::ID_TEXT_BASE_BUTTON_LABEL_1 + 3, wxEVT_TEXT,
                    Dialog::OnTextBaseModeButtonLabel)
  EVT_CHECKBOX(Dialog::ID_CHECK_GENER_MEM_DESCRIPTION, Dialog::OnCheckGenerMemDescription)
  EVT_COMMAND_RANGE(Dialog::ID_TEXT_MEM_DESCRIPTION_1, Dialog::ID_TEXT_MEM_DESCRIPTION_1 + 3, wxEVT_TEXT,
                    Dialog::OnTextMemoryDescription)
  EVT_COMMAND_RANGE(Dialog::ID_TEXT_MEM_BUTTON_LABEL_1, Dialog::ID_TEXT_MEM_BUTTON_LABEL_1 + 3, wxEVT_TEXT,
                    Dialog::OnTextMemoryModeButtonLabel)
  EVT_TEXT(Dialog::ID_TEXT_SWITCH_DESCRIPTION, Dialog::OnTextSwitchDescription)
  EVT_BUTTON(wxID_OK, Dialog::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

// ---------------------------------------------------------------- construction

TAdvancedSettingsDialog_Qdr::TAdvancedSettingsDialog_Qdr(wxWindow* parent, TDevice_Qdr* device,
                                                         TConfiguration_Qdr* configuration)
    : TAdvancedSettingsDialog(parent, device), device_Qdr(device), configuration(configuration) {
  auto* mainSizer = new wxBoxSizer(wxVERTICAL);
  notebook = new TNotebook(this, wxID_ANY);
  notebook->AddPage(CreateSwitchOperationPage(notebook), "Switch operation", true);
  notebook->AddPage(CreateHotSwitchProtectionPage(notebook), "Hot switch protection");
  notebook->AddPage(CreateButtonControlPage(notebook), "Button control");
  notebook->AddPage(CreateMemoriesPage(notebook), "Memories");
  notebook->AddPage(CreateInfoPanelPage(notebook), "Info panel");
  // Every control is still shown here: the size taken now leaves room for
  // whatever a stack type shows later, so nothing is clipped when it changes.
  notebook->SetMinSize(notebook->GetBestSize());
  mainSizer->Add(notebook, 1, wxALL | wxEXPAND, 5);

  FinishDialogCreation(mainSizer);
  TConstants_Qdr::FillComboBoxStackType(stackTypeList);
  UpdateControls();
}

TTextCtrl* TAdvancedSettingsDialog_Qdr::NewTextField(wxWindow* parent, int id, int width,
                                                     int maximumLength, const wxString& sample,
                                                     long style) {
  auto* field = new TTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(width, -1),
                              style | wxTE_PROCESS_ENTER, TAsciiTextValidator());
  field->SetMaxLength(static_cast<unsigned long>(maximumLength));
  // The theme's padding comes on top of the text: the sample must not be clipped.
  const int needed = field->GetSizeFromTextSize(field->GetTextExtent(sample).x).x;
  field->SetMinSize(wxSize(std::max(width, needed), -1));
  return field;
}

wxChoice* TAdvancedSettingsDialog_Qdr::NewList(wxWindow* parent, int id, int width,
                                               const wxArrayString& captions) {
  auto* list = new wxChoice(parent, id, wxDefaultPosition, wxSize(width, -1));
  FitListWidth(list, width, captions);
  return list;
}

wxWindow* TAdvancedSettingsDialog_Qdr::CreateSwitchOperationPage(wxWindow* book) {
  TPageContent content(book);
  wxPanel* page = content.page;

  auto* stackType = new wxFlexGridSizer(1, 5, 0);
  auto* stackTypeLabel = new wxStaticText(page, wxID_ANY, "Stack switch:");
  TAccessory::HighlightControl(stackTypeLabel);
  stackType->Add(stackTypeLabel);
  stackTypeList = new wxChoice(page, ID_COMBO_STACK_TYPE, wxDefaultPosition, wxSize(280, -1));
  TAccessory::HighlightControl(stackTypeList);
  FitListWidth(stackTypeList, 280, StackTypeCaptions());
  stackType->Add(stackTypeList);
  content.AddGroup(stackType);

  auto* antennas = new wxFlexGridSizer(NUMB_OF_ANTENNAS_8 + 1, 8, 10);
  antennaNumberLabel = new wxStaticText(page, wxID_ANY, "Antenna number:");
  antennas->Add(antennaNumberLabel, 0, wxALIGN_CENTER_VERTICAL);
  for (int n = 0; n < NUMB_OF_ANTENNAS_8; ++n) {
    antennaNumber[n] = new wxStaticText(page, wxID_ANY, MyFormat("%d", n + 1));
    antennas->Add(antennaNumber[n], 0, wxALIGN_CENTER);
  }
  // The longer of its two texts, so the column is wide enough for both.
  antennaRowLabel = new wxStaticText(page, wxID_ANY, "Enable main radio feed:");
  antennas->Add(antennaRowLabel, 0, wxALIGN_CENTER_VERTICAL);
  for (int n = 0; n < NUMB_OF_ANTENNAS_8; ++n) {
    antennaBox[n] = new wxCheckBox(page, ID_CHECK_ANTENNA_1 + n, wxString());
    antennas->Add(antennaBox[n], 0, wxALIGN_CENTER);
  }
  auxRowLabel = new wxStaticText(page, wxID_ANY, "Enable subradio feed (AUX):");
  antennas->Add(auxRowLabel, 0, wxALIGN_CENTER_VERTICAL);
  for (int j = 0; j < NUMB_OF_ANTENNAS; ++j) {
    auxBox[j] = new wxCheckBox(page, ID_CHECK_ENABLE_AUX_ON_1 + j, wxString());
    antennas->Add(auxBox[j], 0, wxALIGN_CENTER);
  }
  for (int j = NUMB_OF_ANTENNAS; j < NUMB_OF_ANTENNAS_8; ++j) antennas->Add(0, 0);
  content.AddGroup(antennas);

  bypassAuxBox = new wxCheckBox(page, ID_CHECK_ENABLE_AUX, "Enable relay box bypass (AUX)");
  bopBox[0] = new wxCheckBox(page, ID_CHECK_ENABLE_BOP_1, "Enable BOP on antennas 1 and 2");
  bopBox[1] = new wxCheckBox(page, ID_CHECK_ENABLE_BOP_2, "Enable BOP on antennas 2 and 3");
  content.AddGroup(Column({bypassAuxBox, bopBox[0], bopBox[1]}));
  return content.Finish();
}

wxWindow* TAdvancedSettingsDialog_Qdr::CreateHotSwitchProtectionPage(wxWindow* book) {
  TPageContent content(book);
  wxPanel* page = content.page;

  auto* time = new wxBoxSizer(wxHORIZONTAL);
  time->Add(new wxStaticText(page, wxID_ANY, "Hot switch protection time (ms):"), 0,
            wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  inhibitTimeSpin = new TSpinCtrl(page, ID_SPIN_INHIBIT_TIME, wxString(), wxDefaultPosition,
                                  wxDefaultSize, wxSP_ARROW_KEYS, INHIBIT_TIME_MIN,
                                  INHIBIT_TIME_MAX, INHIBIT_TIME_MIN, 0);
  // The native field with its two arrow buttons needs more than 60 pixels.
  inhibitTimeSpin->SetMinSize(wxSize(std::max(60, inhibitTimeSpin->GetBestSize().x), -1));
  time->Add(inhibitTimeSpin, 0, wxALIGN_CENTER_VERTICAL);
  content.AddGroup(time);

  pttOutInsteadOfInhBox = new wxCheckBox(page, ID_CHECK_PTT_OUT_INSTEAD_OF_INH, "PTT out instead of INH");
  disablePttTestBox = new wxCheckBox(page, ID_CHECK_DISABLE_PTT_CONNECTION_TEST,
                                     "Disable PTT connection test at start-up");
  content.AddGroup(Column({pttOutInsteadOfInhBox, disablePttTestBox}));
  return content.Finish();
}

wxWindow* TAdvancedSettingsDialog_Qdr::CreateButtonControlPage(wxWindow* book) {
  TPageContent content(book);
  wxPanel* page = content.page;

  buttonModeList = NewList(page, ID_COMBO_BUTTON_MODE, 250, ButtonModeCaptions());
  content.AddGroup(Column({new wxStaticText(page, wxID_ANY, "Button mode:"), buttonModeList}));

  memoryModeAtPowerUpBox =
      new wxCheckBox(page, ID_CHECK_MEMORY_MODE_AT_POWER_UP, "Start memory mode at power up");
  trSplitBox = new wxCheckBox(page, ID_CHECK_ENABLE_TR_SPLIT, "Enable T/R split");
  allowModifyMemoriesBox =
      new wxCheckBox(page, ID_CHECK_ALLOW_MODIFY_MEMORIES, "Allow to modify memories by buttons");
  content.AddGroup(Column({memoryModeAtPowerUpBox, trSplitBox, allowModifyMemoriesBox}));
  return content.Finish();
}

wxWindow* TAdvancedSettingsDialog_Qdr::CreateMemoriesPage(wxWindow* book) {
  TPageContent content(book);
  wxPanel* page = content.page;

  const wxArrayString auxCaptions = AuxCaptions();
  const wxArrayString rxTxCaptions = RxTxCaptions();
  auto* grid = new wxFlexGridSizer(7, 5, 10);
  grid->AddSpacer(0);
  memAuxHeader = new wxStaticText(page, wxID_ANY, "AUX antenna");
  grid->Add(memAuxHeader, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);
  grid->Add(new wxStaticText(page, wxID_ANY, "T/R"), 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);
  grid->Add(new wxStaticText(page, wxID_ANY, "RX combination"), 0,
            wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);
  rxBopHeader = new wxStaticText(page, wxID_ANY, "BOP");
  grid->Add(rxBopHeader, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);
  grid->Add(new wxStaticText(page, wxID_ANY, "TX combination"), 0,
            wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);
  txBopHeader = new wxStaticText(page, wxID_ANY, "BOP");
  grid->Add(txBopHeader, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);

  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
    grid->Add(new wxStaticText(page, wxID_ANY, MyFormat("Memory %d:", i + 1)), 0, wxALIGN_CENTER_VERTICAL);
    memAuxList[i] = NewList(page, ID_COMBO_MEM_AUX_1 + i, 70, auxCaptions);
    grid->Add(memAuxList[i], 0, wxALIGN_CENTER);
    memTrSplitBox[i] = new wxCheckBox(page, ID_CHECK_MEM_TR_SPLIT_1 + i, wxString());
    grid->Add(memTrSplitBox[i], 0, wxALIGN_CENTER);
    memRxList[i] = NewList(page, ID_COMBO_MEM_RX_1 + i, 90, rxTxCaptions);
    grid->Add(memRxList[i], 0, wxALIGN_CENTER);
    memRxBopBox[i] = new wxCheckBox(page, ID_CHECK_MEM_RX_BOP_1 + i, wxString());
    grid->Add(memRxBopBox[i], 0, wxALIGN_CENTER);
    memTxList[i] = NewList(page, ID_COMBO_MEM_TX_1 + i, 90, rxTxCaptions);
    grid->Add(memTxList[i], 0, wxALIGN_CENTER);
    memTxBopBox[i] = new wxCheckBox(page, ID_CHECK_MEM_TX_BOP_1 + i, wxString());
    grid->Add(memTxBopBox[i], 0, wxALIGN_CENTER);
  }
  content.AddGroup(grid);

  loadMem1AtPowerUpBox = new wxCheckBox(page, ID_CHECK_LOAD_MEM1_AT_POWER_UP, "Load memory 1 at power up");
  content.AddGroup(Column({loadMem1AtPowerUpBox}));
  return content.Finish();
}

wxWindow* TAdvancedSettingsDialog_Qdr::CreateInfoPanelPage(wxWindow* book) {
  auto* page = new wxPanel(book);
  auto* pageSizer = new wxBoxSizer(wxVERTICAL);
  infoNotebook = new TNotebook(page, wxID_ANY);
  infoNotebook->AddPage(CreateInfoGeneralPage(infoNotebook), "General", true);
  infoNotebook->AddPage(CreateInfoExclusiveModePage(infoNotebook), "Exclusive/toggle mode");
  infoNotebook->AddPage(CreateInfoMemoryModePage(infoNotebook), "Memory mode");
  pageSizer->Add(infoNotebook, 1, wxALL | wxEXPAND, 10);
  page->SetSizer(pageSizer);
  return page;
}

wxWindow* TAdvancedSettingsDialog_Qdr::CreateInfoGeneralPage(wxWindow* book) {
  TPageContent content(book);
  wxPanel* page = content.page;

  auto* grid = new wxFlexGridSizer(2, 5, 10);
  grid->Add(new wxStaticText(page, wxID_ANY, "Callsign:"), 0, wxALIGN_CENTER_VERTICAL);
  callSignField = NewTextField(page, ID_TEXT_CALL_SIGN, 200, CALL_SIGN_LENGTH, CALL_SIGN_SAMPLE);
  grid->Add(callSignField);
  grid->Add(new wxStaticText(page, wxID_ANY, "Switch description:"), 0, wxALIGN_CENTER_VERTICAL);
  switchDescriptionField = NewTextField(page, ID_TEXT_SWITCH_DESCRIPTION, 200,
                                        SWITCH_DESCRIPTION_LENGTH, DESCRIPTION_SAMPLE);
  grid->Add(switchDescriptionField);
  content.AddGroup(grid);
  return content.Finish();
}

wxWindow* TAdvancedSettingsDialog_Qdr::CreateInfoExclusiveModePage(wxWindow* book) {
  TPageContent content(book);
  wxPanel* page = content.page;

  displaySimultaneouslyBox = new wxCheckBox(page, ID_CHECK_DISPLAY_TX_RX_SIMULTANEOUSLY,
                                            "Display TX and RX combinations simultaneously");
  displayInTwoLinesBox = new wxCheckBox(page, ID_CHECK_DISPLAY_TX_RX_IN_TWO_LINES,
                                        "Display TX and RX combinations in two lines");
  content.AddGroup(Column({displaySimultaneouslyBox, displayInTwoLinesBox}));

  auto* grid = new wxFlexGridSizer(NUMB_OF_BUTTONS + 1, 5, 10);
  grid->AddSpacer(0);
  for (int b = 0; b < NUMB_OF_BUTTONS; ++b) {
    baseButtonHeader[b] = new wxStaticText(page, wxID_ANY, MyFormat("Button %d", b + 1));
    grid->Add(baseButtonHeader[b], 0, wxALIGN_CENTER_HORIZONTAL);
  }
  baseButtonLabelsLabel = new wxStaticText(page, wxID_ANY, "Button labels:");
  grid->Add(baseButtonLabelsLabel, 0, wxALIGN_CENTER_VERTICAL);
  for (int b = 0; b < NUMB_OF_BUTTONS; ++b) {
    baseButtonLabelField[b] =
        NewTextField(page, ID_TEXT_BASE_BUTTON_LABEL_1 + b, 50, BUTTON_LABEL_LENGTH, LABEL_SAMPLE, wxTE_CENTRE);
    grid->Add(baseButtonLabelField[b], 0, wxALIGN_CENTER_HORIZONTAL);
  }
  content.AddGroup(grid);
  return content.Finish();
}

wxWindow* TAdvancedSettingsDialog_Qdr::CreateInfoMemoryModePage(wxWindow* book) {
  TPageContent content(book);
  wxPanel* page = content.page;

  generMemDescriptionBox = new wxCheckBox(page, ID_CHECK_GENER_MEM_DESCRIPTION,
                                          "Generate description like in exclusive mode");
  content.AddGroup(Column({generMemDescriptionBox}));

  auto* descriptions = new wxFlexGridSizer(2, 5, 10);
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
    memDescriptionLabel[i] = new wxStaticText(page, wxID_ANY, MyFormat("Memory %d description:", i + 1));
    descriptions->Add(memDescriptionLabel[i], 0, wxALIGN_CENTER_VERTICAL);
    memDescriptionField[i] =
        NewTextField(page, ID_TEXT_MEM_DESCRIPTION_1 + i, 200, MEM_DESCRIPTION_LENGTH, DESCRIPTION_SAMPLE);
    descriptions->Add(memDescriptionField[i]);
  }
  content.AddGroup(descriptions);

  auto* labels = new wxFlexGridSizer(NUMB_OF_BUTTONS + 1, 5, 10);
  labels->AddSpacer(0);
  for (int b = 0; b < NUMB_OF_BUTTONS; ++b) {
    memButtonHeader[b] = new wxStaticText(page, wxID_ANY, MyFormat("Button %d", b + 1));
    labels->Add(memButtonHeader[b], 0, wxALIGN_CENTER_HORIZONTAL);
  }
  memButtonLabelsLabel = new wxStaticText(page, wxID_ANY, "Button labels:");
  labels->Add(memButtonLabelsLabel, 0, wxALIGN_CENTER_VERTICAL);
  for (int b = 0; b < NUMB_OF_BUTTONS; ++b) {
    memButtonLabelField[b] =
        NewTextField(page, ID_TEXT_MEM_BUTTON_LABEL_1 + b, 50, BUTTON_LABEL_LENGTH, LABEL_SAMPLE, wxTE_CENTRE);
    labels->Add(memButtonLabelField[b], 0, wxALIGN_CENTER_HORIZONTAL);
  }
  content.AddGroup(labels);
  return content.Finish();
}

void TAdvancedSettingsDialog_Qdr::LayoutPages() {
  LayoutPagesOf(notebook);
}

// ---------------------------------------------------------------- small helpers

void TAdvancedSettingsDialog_Qdr::SelectItem(wxChoice* list, int index) {
  if (!list) return;
  // A list may be empty (a selector whose antennas are all cleared): then
  // nothing is selected rather than an item that is not there.
  if (index >= 0 && static_cast<unsigned>(index) < list->GetCount())
    list->SetSelection(index);
  else
    list->SetSelection(wxNOT_FOUND);
}

template <typename Item>
const Item* TAdvancedSettingsDialog_Qdr::SelectedRow(wxChoice* list) {
  if (!list) return nullptr;
  const int selection = list->GetSelection();
  if (selection == wxNOT_FOUND || static_cast<unsigned>(selection) >= list->GetCount()) return nullptr;
  return static_cast<const Item*>(list->GetClientData(static_cast<unsigned>(selection)));
}

int TAdvancedSettingsDialog_Qdr::IndexInRange(const wxCommandEvent& event, int firstId, int count) {
  const int index = event.GetId() - firstId;
  return index >= 0 && index < count ? index : -1;
}

// ---------------------------------------------------------------- updates

void TAdvancedSettingsDialog_Qdr::UpdateControls() {
  SelectItem(stackTypeList, configuration->GetIndexOfStackType());
  UpdateStackTypeDependentControls();
  callSignField->SetValue(Unpadded(configuration->GetStrCallSign()));
}

void TAdvancedSettingsDialog_Qdr::UpdateStackTypeDependentControls() {
  const TStackTypeItem& row = configuration->GetStackTypeItem();
  const bool mainFeed = configuration->GetStackType() == ORVEL_STACK_SELECTOR;

  const bool antennaSelection = row.possible_antennas != 0;
  antennaNumberLabel->Show(antennaSelection);
  antennaRowLabel->Show(antennaSelection);
  antennaRowLabel->SetLabel(mainFeed ? "Enable main radio feed:" : "Connected antennas:");
  for (int n = 0; n < NUMB_OF_ANTENNAS_8; ++n) {
    const bool possible = HasBit(row.possible_antennas, n);
    antennaNumber[n]->Show(possible);
    antennaBox[n]->Show(possible);
    if (possible)
      antennaBox[n]->SetValue(mainFeed ? configuration->IsEnabledMainRadioFeedOnAntenna(n)
                                       : configuration->IsEnabledAntenna(n));
  }

  const bool subradio = configuration->IsPossibleSubradioFeedAux();
  auxRowLabel->Show(subradio);
  for (int j = 0; j < NUMB_OF_ANTENNAS; ++j) auxBox[j]->Show(subradio && HasBit(row.possible_enabled_aux, j));

  bypassAuxBox->Show(configuration->IsPossibleBypassAux());
  bypassAuxBox->SetValue(configuration->IsEnabledBypassAux());

  const int bopChoices = configuration->GetBopChoiceCount();
  bopBox[0]->Show(bopChoices >= 1);
  bopBox[1]->Show(bopChoices >= 2);
  bopBox[0]->SetLabel(bopChoices == 1 ? "Enable BOP" : "Enable BOP on antennas 1 and 2");

  UpdateAntennasDependentControls();

  inhibitTimeSpin->SetValue(configuration->GetInhibitTime());
  pttOutInsteadOfInhBox->SetValue(configuration->IsPttOutInsteadOfInh());
  disablePttTestBox->SetValue(configuration->IsPttConnectionTestDisabled());

  TConstants_Qdr::FillComboBoxButtonMode(buttonModeList);
  SelectItem(buttonModeList, configuration->GetIndexOfButtonMode());
  UpdateButtonModeDependentControls();

  loadMem1AtPowerUpBox->SetValue(configuration->IsLoadMem1AtPowerUp());
  switchDescriptionField->SetValue(Unpadded(configuration->GetStrSwitchDescription()));
  LayoutPages();
}

void TAdvancedSettingsDialog_Qdr::UpdateAntennasDependentControls() {
  const TStackTypeItem& row = configuration->GetStackTypeItem();
  const uint8_t code = configuration->GetStackType();

  for (int n = 0; n < NUMB_OF_ANTENNAS_8; ++n) antennaBox[n]->Enable(true);
  if (code == ORVEL_STACK_SELECTOR) {
    // An antenna counts 2 when the main radio has it alone, 1 when it shares
    // it with the subradio; what is left must stay above 1.
    auto weight = [this, &row](int j) {
      if (!HasBit(row.possible_antennas, j) || !configuration->IsEnabledMainRadioFeedOnAntenna(j)) return 0;
      return configuration->IsEnabledAuxOnAntenna(j) ? 1 : 2;
    };
    int total = 0;
    for (int j = 0; j < NUMB_OF_ANTENNAS; ++j) total += weight(j);
    for (int j = 0; j < NUMB_OF_ANTENNAS; ++j) {
      antennaBox[j]->Enable(total - weight(j) > 1);
      auxBox[j]->Enable(total > 2 || !configuration->IsEnabledMainRadioFeedOnAntenna(j) ||
                        configuration->IsEnabledAuxOnAntenna(j));
    }
  } else if (configuration->IsSwitch()) {
    for (int n = 0; n < NUMB_OF_ANTENNAS_8; ++n) antennaBox[n]->Enable(HasBit(row.possible_antennas, n));
    for (int j = 0; j < NUMB_OF_ANTENNAS; ++j) auxBox[j]->Enable(true);
  } else {
    // A stack keeps at least two antennas.
    int enabled = 0;
    for (int j = 0; j < NUMB_OF_ANTENNAS; ++j)
      if (HasBit(row.possible_antennas, j) && configuration->IsEnabledAntenna(j)) ++enabled;
    for (int j = 0; j < NUMB_OF_ANTENNAS; ++j) {
      antennaBox[j]->Enable(enabled > 2 || !configuration->IsEnabledAntenna(j));
      auxBox[j]->Enable(configuration->IsEnabledAntenna(j));
    }
  }
  for (int k = 0; k < NUMB_OF_BOP_CHOICES; ++k) bopBox[k]->Enable(configuration->IsBopChoicePossible(k));

  UpdateValuesOfAuxBopControls();

  const bool subradio = configuration->IsPossibleSubradioFeedAux();
  memAuxHeader->Show(subradio);
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
    if (subradio) {
      TConstants_Qdr::FillComboBoxAux(
          memAuxList[i], configuration->GetEnabledAntennas() & configuration->GetEnabledAux());
      SelectItem(memAuxList[i], configuration->GetFilteredIndexOfMemAux(configuration->GetMemory(i)));
    } else {
      TConstants_Qdr::FillComboBoxAux(memAuxList[i], 0);
      SelectItem(memAuxList[i], 0);
    }
    memAuxList[i]->Show(subradio);
    UpdateMemAuxDependentControls(i);
  }

  const bool independentBop = configuration->IsBopIndependent() && configuration->GetBopListLength() != 0;
  rxBopHeader->Show(independentBop);
  txBopHeader->Show(independentBop);
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
    memRxBopBox[i]->Show(independentBop);
    memTxBopBox[i]->Show(independentBop);
    memRxBopBox[i]->SetValue(configuration->IsMemoryIndependentBop(i, false));
    memTxBopBox[i]->SetValue(configuration->IsMemoryIndependentBop(i, true));
  }

  UpdateBaseButtonLabelsControls();
  LayoutPages();
}

void TAdvancedSettingsDialog_Qdr::UpdateValuesOfAuxBopControls() {
  for (int j = 0; j < NUMB_OF_ANTENNAS; ++j) auxBox[j]->SetValue(configuration->IsEnabledAuxOnAntenna(j));
  for (int k = 0; k < NUMB_OF_BOP_CHOICES; ++k) bopBox[k]->SetValue(configuration->IsBopChoiceEnabled(k));
}

void TAdvancedSettingsDialog_Qdr::UpdateButtonModeDependentControls() {
  trSplitBox->SetValue(configuration->IsTrSplitEnabled());

  // These two only mean something when the buttons switch between both modes;
  // otherwise they show unchecked and the stored flags wait untouched.
  const bool bothModes = configuration->IsBaseModeEnabled() && configuration->IsMemoryModeEnabled();
  memoryModeAtPowerUpBox->Enable(bothModes);
  allowModifyMemoriesBox->Enable(bothModes);
  memoryModeAtPowerUpBox->SetValue(bothModes && configuration->IsMemoryModeAtPowerUp());
  allowModifyMemoriesBox->SetValue(bothModes && configuration->IsAllowedMemoryModification());

  const bool baseMode = configuration->IsBaseModeEnabled();
  displaySimultaneouslyBox->Enable(baseMode);
  baseButtonLabelsLabel->Enable(baseMode);
  for (int b = 0; b < NUMB_OF_BUTTONS; ++b) {
    baseButtonHeader[b]->Enable(baseMode);
    baseButtonLabelField[b]->Enable(baseMode);
  }

  const bool memoryMode = configuration->IsMemoryModeEnabled();
  generMemDescriptionBox->Enable(memoryMode);
  memButtonLabelsLabel->Enable(memoryMode);
  for (int b = 0; b < NUMB_OF_BUTTONS; ++b) {
    memButtonHeader[b]->Enable(memoryMode);
    memButtonLabelField[b]->Enable(memoryMode);
  }

  displaySimultaneouslyBox->SetValue(configuration->IsDispTxRxSimultan());
  generMemDescriptionBox->SetValue(configuration->IsGenerMemDescription());
  for (int b = 0; b < NUMB_OF_BUTTONS; ++b)
    memButtonLabelField[b]->SetValue(configuration->GetStripedStrMemButtonLabel(b));

  UpdateTxRxSimultanDependentControls();
  UpdateBaseButtonLabelsControls();
  UpdateGenerMemDescrDependentControls();
}

void TAdvancedSettingsDialog_Qdr::UpdateTxRxSimultanDependentControls() {
  const bool simultaneous = configuration->IsBaseModeEnabled() && configuration->IsDispTxRxSimultan();
  displayInTwoLinesBox->Enable(simultaneous);
  displayInTwoLinesBox->SetValue(simultaneous && configuration->IsDispTxRxInTwoLines());
}

void TAdvancedSettingsDialog_Qdr::UpdateBaseButtonLabelsControls() {
  for (int b = 0; b < NUMB_OF_BUTTONS; ++b)
    baseButtonLabelField[b]->SetValue(configuration->GetStripedStrBaseButtonLabel(b));
}

void TAdvancedSettingsDialog_Qdr::UpdateGenerMemDescrDependentControls() {
  const bool typed = configuration->IsMemoryModeEnabled() && !configuration->IsGenerMemDescription();
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
    memDescriptionLabel[i]->Enable(typed);
    memDescriptionField[i]->Enable(typed);
    memDescriptionField[i]->SetValue(Unpadded(configuration->GetStrMemDescription(i)));
  }
}

void TAdvancedSettingsDialog_Qdr::UpdateMemAuxDependentControls(int i) {
  if (i < 0 || i >= NUMB_OF_MEMORIES) return;
  const t_status memory = configuration->GetMemory(i);
  memTrSplitBox[i]->SetValue(configuration->IsMemoryTrSplit(i));
  const bool bypassAuxOn = configuration->IsPossibleBypassAux() && configuration->IsEnabledBypassAux();
  for (wxChoice* list : {memRxList[i], memTxList[i]})
    TConstants_Qdr::FillComboBoxRxTx(list, configuration->GetStackType(), bypassAuxOn,
                                     configuration->GetFeedAntennas(), memory.aux,
                                     configuration->GetBopListLength(), configuration->GetBopList(),
                                     configuration->IsBopIndependent());
  SelectItem(memTxList[i], configuration->GetFilteredIndexOfMemTx(memory));
  SelectItem(memRxList[i], configuration->GetFilteredIndexOfMemRx(memory));
  UpdateMemTrSplitDependentControls(i);
}

void TAdvancedSettingsDialog_Qdr::UpdateMemTrSplitDependentControls(int i) {
  if (i < 0 || i >= NUMB_OF_MEMORIES) return;
  const bool split = configuration->IsMemoryTrSplit(i);
  memTxList[i]->Enable(split);
  memTxBopBox[i]->Enable(split);
  UpdateMemRxDependentControls(i);
}

void TAdvancedSettingsDialog_Qdr::UpdateMemRxDependentControls(int i) {
  if (i < 0 || i >= NUMB_OF_MEMORIES) return;
  if (configuration->IsMemoryTrSplit(i)) return;
  // Without T/R split the TX mirrors the RX (the configuration has copied it).
  SelectItem(memTxList[i], configuration->GetFilteredIndexOfMemTx(configuration->GetMemory(i)));
  memTxBopBox[i]->SetValue(configuration->IsMemoryIndependentBop(i, true));
}

// ---------------------------------------------------------------- handlers

void TAdvancedSettingsDialog_Qdr::OnComboStackType(wxCommandEvent&) {
  const auto* row = SelectedRow<TStackTypeItem>(stackTypeList);
  if (!row) return;
  configuration->SetStackType(row->stack_type);
  UpdateStackTypeDependentControls();
}

void TAdvancedSettingsDialog_Qdr::OnCheckConnectedAntenas(wxCommandEvent& event) {
  const int n = IndexInRange(event, ID_CHECK_ANTENNA_1, NUMB_OF_ANTENNAS_8);
  if (n < 0) return;
  configuration->SetAntennaOrMainRadioFeed(n, antennaBox[n]->GetValue());
  UpdateAntennasDependentControls();
}

void TAdvancedSettingsDialog_Qdr::OnCheckEnableAuxOn(wxCommandEvent& event) {
  const int n = IndexInRange(event, ID_CHECK_ENABLE_AUX_ON_1, NUMB_OF_ANTENNAS);
  if (n < 0) return;
  configuration->SetAuxOnAntennaFollowingFeeds(n, auxBox[n]->GetValue());
  UpdateValuesOfAuxBopControls();
  UpdateAntennasDependentControls();
}

void TAdvancedSettingsDialog_Qdr::OnCheckEnableAux(wxCommandEvent&) {
  configuration->SetEnabledBypassAux(bypassAuxBox->GetValue());
  UpdateValuesOfAuxBopControls();
  UpdateAntennasDependentControls();
}

void TAdvancedSettingsDialog_Qdr::OnCheckEnableBop(wxCommandEvent& event) {
  const int k = IndexInRange(event, ID_CHECK_ENABLE_BOP_1, NUMB_OF_BOP_CHOICES);
  if (k < 0) return;
  configuration->SetBopChoiceEnabled(k, bopBox[k]->GetValue());
  UpdateValuesOfAuxBopControls();
  UpdateAntennasDependentControls();
}

void TAdvancedSettingsDialog_Qdr::OnSpinTextInhibitTime(wxCommandEvent&) {
  // Stored as it stands while typing; OK brings it into the field's range.
  configuration->SetInhibitTime(static_cast<uint16_t>(std::clamp(inhibitTimeSpin->GetValue(), 0, 0xFFFF)));
}

void TAdvancedSettingsDialog_Qdr::OnCheckPttOutInsteadOfInh(wxCommandEvent&) {
  configuration->SetPttOutInsteadOfInh(pttOutInsteadOfInhBox->GetValue());
}

void TAdvancedSettingsDialog_Qdr::OnCheckDisablePttConnectionTest(wxCommandEvent&) {
  configuration->DisablePttConnectionTest(disablePttTestBox->GetValue());
}

void TAdvancedSettingsDialog_Qdr::OnComboButtonMode(wxCommandEvent&) {
  const auto* row = SelectedRow<TButtonModeItem>(buttonModeList);
  if (!row) return;
  configuration->SetButtonModeFlags(row->button_mode_flags);
  UpdateButtonModeDependentControls();
}

void TAdvancedSettingsDialog_Qdr::OnCheckMemoryModeAtPowerUp(wxCommandEvent&) {
  configuration->SetMemoryModeAtPowerUp(memoryModeAtPowerUpBox->GetValue());
}

void TAdvancedSettingsDialog_Qdr::OnCheckEnableTrSplit(wxCommandEvent&) {
  configuration->SetTrSplitEnabled(trSplitBox->GetValue());
}

void TAdvancedSettingsDialog_Qdr::OnCheckAllowModifyMemories(wxCommandEvent&) {
  configuration->SetAllowMemoryModification(allowModifyMemoriesBox->GetValue());
}

void TAdvancedSettingsDialog_Qdr::OnComboMemAux(wxCommandEvent& event) {
  const int i = IndexInRange(event, ID_COMBO_MEM_AUX_1, NUMB_OF_MEMORIES);
  if (i < 0) return;
  const auto* row = SelectedRow<TAuxItem>(memAuxList[i]);
  if (!row) return;
  configuration->SetMemoryAuxOnly(i, row->aux);
  UpdateMemAuxDependentControls(i);
}

void TAdvancedSettingsDialog_Qdr::OnCheckMemTrSplit(wxCommandEvent& event) {
  const int i = IndexInRange(event, ID_CHECK_MEM_TR_SPLIT_1, NUMB_OF_MEMORIES);
  if (i < 0) return;
  configuration->SetMemoryTrSplit(i, memTrSplitBox[i]->GetValue());
  UpdateMemTrSplitDependentControls(i);
}

void TAdvancedSettingsDialog_Qdr::OnComboMemRx(wxCommandEvent& event) {
  const int i = IndexInRange(event, ID_COMBO_MEM_RX_1, NUMB_OF_MEMORIES);
  if (i < 0) return;
  const auto* row = SelectedRow<TRxTxItem>(memRxList[i]);
  if (!row) return;
  configuration->SetMemoryRx(i, row->is_bop, row->is_aux, row->rxtx);
  UpdateMemRxDependentControls(i);
}

void TAdvancedSettingsDialog_Qdr::OnComboMemTx(wxCommandEvent& event) {
  const int i = IndexInRange(event, ID_COMBO_MEM_TX_1, NUMB_OF_MEMORIES);
  if (i < 0) return;
  const auto* row = SelectedRow<TRxTxItem>(memTxList[i]);
  if (!row) return;
  configuration->SetMemoryTx(i, row->is_bop, row->is_aux, row->rxtx);
}

void TAdvancedSettingsDialog_Qdr::OnCheckMemIndependentRxBop(wxCommandEvent& event) {
  const int i = IndexInRange(event, ID_CHECK_MEM_RX_BOP_1, NUMB_OF_MEMORIES);
  if (i < 0) return;
  configuration->SetMemoryIndependentBop(i, false, memRxBopBox[i]->GetValue());
  UpdateMemRxDependentControls(i);
}

void TAdvancedSettingsDialog_Qdr::OnCheckMemIndependentTxBop(wxCommandEvent& event) {
  const int i = IndexInRange(event, ID_CHECK_MEM_TX_BOP_1, NUMB_OF_MEMORIES);
  if (i < 0) return;
  configuration->SetMemoryIndependentBop(i, true, memTxBopBox[i]->GetValue());
}

void TAdvancedSettingsDialog_Qdr::OnCheckLoadMem1AtPowerUp(wxCommandEvent&) {
  configuration->SetLoadMem1AtPowerUp(loadMem1AtPowerUpBox->GetValue());
}

void TAdvancedSettingsDialog_Qdr::OnTextCallSign(wxCommandEvent&) {
  TAccessory::TrimExcessSpaces(callSignField, CALL_SIGN_LENGTH);
  configuration->SetCallSign(callSignField->GetValue());
}

void TAdvancedSettingsDialog_Qdr::OnCheckDisplayTxRxSimultaneously(wxCommandEvent&) {
  configuration->SetDispTxRxSimultan(displaySimultaneouslyBox->GetValue());
  UpdateTxRxSimultanDependentControls();
}

void TAdvancedSettingsDialog_Qdr::OnCheckDisplayTxRxInTwoLines(wxCommandEvent&) {
  configuration->SetDispTxRxInTwoLines(displayInTwoLinesBox->GetValue());
}

void TAdvancedSettingsDialog_Qdr::OnTextBaseModeButtonLabel(wxCommandEvent& event) {
  const int b = IndexInRange(event, ID_TEXT_BASE_BUTTON_LABEL_1, NUMB_OF_BUTTONS);
  if (b < 0) return;
  TAccessory::TrimExcessSpaces(baseButtonLabelField[b], BUTTON_LABEL_LENGTH);
  TAccessory::TrimLeadingSpaces(baseButtonLabelField[b]);
  configuration->SetBaseButtonLabelStripedCentered(b, baseButtonLabelField[b]->GetValue());
}

void TAdvancedSettingsDialog_Qdr::OnCheckGenerMemDescription(wxCommandEvent&) {
  configuration->SetGenerMemDescription(generMemDescriptionBox->GetValue());
  UpdateGenerMemDescrDependentControls();
}

void TAdvancedSettingsDialog_Qdr::OnTextMemoryDescription(wxCommandEvent& event) {
  const int i = IndexInRange(event, ID_TEXT_MEM_DESCRIPTION_1, NUMB_OF_MEMORIES);
  if (i < 0) return;
  TAccessory::TrimExcessSpaces(memDescriptionField[i], MEM_DESCRIPTION_LENGTH);
  configuration->SetMemDescription(i, memDescriptionField[i]->GetValue());
}

void TAdvancedSettingsDialog_Qdr::OnTextMemoryModeButtonLabel(wxCommandEvent& event) {
  const int b = IndexInRange(event, ID_TEXT_MEM_BUTTON_LABEL_1, NUMB_OF_BUTTONS);
  if (b < 0) return;
  TAccessory::TrimExcessSpaces(memButtonLabelField[b], BUTTON_LABEL_LENGTH);
  TAccessory::TrimLeadingSpaces(memButtonLabelField[b]);
  configuration->SetMemButtonLabelStripedCentered(b, memButtonLabelField[b]->GetValue());
}

void TAdvancedSettingsDialog_Qdr::OnTextSwitchDescription(wxCommandEvent&) {
  TAccessory::TrimExcessSpaces(switchDescriptionField, SWITCH_DESCRIPTION_LENGTH);
  configuration->SetSwitchDescription(switchDescriptionField->GetValue());
}

void TAdvancedSettingsDialog_Qdr::OnOK(wxCommandEvent& event) {
  const int value =
      std::clamp(inhibitTimeSpin->GetValue(), inhibitTimeSpin->GetMin(), inhibitTimeSpin->GetMax());
  configuration->SetInhibitTime(static_cast<uint16_t>(value));
  event.Skip();  // the dialog's own OK handling ends it with OK
}
