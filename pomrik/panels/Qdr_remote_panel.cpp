#include "Qdr_remote_panel.h"

#include <wx/config.h>

#include "Qdr_buttons.h"
#include "Qdr_device_state.h"
#include "Qdr_panel_events.h"
#include "Qdr_spoken_text.h"
#include "Qdr_status_text.h"
#include "accessible_ui.h"
#include "mem_button.h"
#include "panel_controls.h"
#include "pomrik_ids.h"
#include "pomrik_port.h"
#include "pomrik_port_array.h"
#include "printable_text.h"
#include "tt_box_sizer.h"

wxBEGIN_EVENT_TABLE(TRemotePanel_Qdr, TRemotePanel)
  EVT_KEY_DOWN(TRemotePanel_Qdr::OnKeyDown)
  EVT_KEY_UP(TRemotePanel_Qdr::OnKeyUp)
  EVT_COMMAND_RANGE(ID_QDR_MEMORY_BUTTON_FIRST, ID_QDR_MEMORY_BUTTON_FIRST + 3, wxEVT_BUTTON,
                    TRemotePanel_Qdr::OnButtonMem)
  EVT_MENU_RANGE(ID_QDR_STORE_TO_MEMORY_FIRST, ID_QDR_STORE_TO_MEMORY_FIRST + 3,
                 TRemotePanel_Qdr::OnStoreToMemory)
  EVT_MENU(ID_QDR_HIDE_STATUS_LINE, TRemotePanel_Qdr::OnHideStatusLine)
  EVT_MENU(ID_QDR_HIDE_ANTENNA_BUTTONS, TRemotePanel_Qdr::OnHideAntennaButtons)
  EVT_MENU(ID_QDR_HIDE_MEMORY_BUTTONS, TRemotePanel_Qdr::OnHideMemoryButtons)
  EVT_MENU(ID_QDR_DISPLAY_RX_TX_SIMULTANEOUSLY, TRemotePanel_Qdr::OnDisplayRxTXSimultan)
  EVT_MENU(ID_QDR_USE_BUTTON_LABELS, TRemotePanel_Qdr::OnUseButtonLabels)
  EVT_TBUTTON_LEFT_DOWN(TRemotePanel_Qdr::OnTButtonLeftDown)
  EVT_TBUTTON_LEFT_UP(TRemotePanel_Qdr::OnTButtonLeftUp)
wxEND_EVENT_TABLE()

namespace {

// True when the label changed (and with it, maybe, the button's minimum size).
bool SetLabelIfChanged(wxButton* button, const wxString& label) {
  if (button == nullptr || button->GetLabelText() == label) return false;
  button->SetLabelText(label);
  return true;
}

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

}  // namespace

TRemotePanel_Qdr::TRemotePanel_Qdr(wxWindow* parent, TPomrikPort* port) : TRemotePanel(parent, port) {
  deviceState = dynamic_cast<TDeviceState_Qdr*>(baseDeviceState);

  statusTextCtrl = new TTTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  for (auto& light : led) {
    light = new TTLed(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    light->SetMinSize(wxSize(10, 4));
    TAccessible::SetRole(light, TAccessibleRole::INDICATOR);
  }
  TAccessible::SetRole(statusTextCtrl, TAccessibleRole::STATUS_LINE);
  TAccessible::SetName(statusTextCtrl, "Status line");
  // The antenna, T/R, BOP and AUX buttons, as the button table has them.
  const auto newButton = [this](const TQdrButton& row) {
    auto* button = new TTButton(this, row.controlId, wxString(), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    button->SetToolTip(wxString("key ") + row.key + row.keyHint);
    TAccessible::SetName(button, Utf8(TQdrSpokenText::ButtonName(static_cast<int>(&row - TQdrButtons::TABLE))));
    return button;
  };
  for (int i = 0; i < ANTENNA_BUTTON_COUNT; ++i) AntennaButton[i] = newButton(TQdrButtons::TABLE[i]);
  for (int i = 0; i < MEMORY_BUTTON_COUNT; ++i) {
    MemoryButton[i] = new TMemButton(this, ID_QDR_MEMORY_BUTTON_FIRST + i, wxString(), wxDefaultPosition,
                                     wxDefaultSize, wxBU_EXACTFIT);
    MemoryButton[i]->SetToolTip(wxString::Format("key F%1d", i + 5));
  }
  TrButton = newButton(TQdrButtons::TABLE[TQdrButtons::TR]);
  BopButton = newButton(TQdrButtons::TABLE[TQdrButtons::BOP]);
  AuxButton = newButton(TQdrButtons::TABLE[TQdrButtons::AUX]);
  // A button that loses the mouse will not see its release either.
  for (TTButton* button : AntennaButton)
    button->Bind(wxEVT_MOUSE_CAPTURE_LOST, &TRemotePanel_Qdr::OnButtonCaptureLost, this);
  for (TTButton* button : {TrButton, BopButton, AuxButton})
    button->Bind(wxEVT_MOUSE_CAPTURE_LOST, &TRemotePanel_Qdr::OnButtonCaptureLost, this);
  descriptionStaticText =
      new TTStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                       wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  // The description shares the row with the buttons and gives way to them.
  descriptionStaticText->SetMinSize(wxSize(1, descriptionStaticText->GetCharHeight()));

  // Every row sums to 660 units, so that the lights sit over their buttons and
  // the description spans the T/R, BOP and AUX columns.
  allSizer = new TTBoxSizer(wxVERTICAL);
  statusLineSizer = new TTBoxSizer(wxHORIZONTAL);
  statusLineSizer->Add(statusTextCtrl, 1, wxEXPAND);
  allSizer->Add(statusLineSizer, 0, wxEXPAND | wxBOTTOM, 2);

  // Each light in a column of its button's width: the columns of both rows
  // then end on the same pixels, and each light sits over its button's middle.
  auto* lightRow = new TTBoxSizer(wxHORIZONTAL);
  const auto addLightColumn = [lightRow](TTLed* light, int side, int column) {
    auto* lightColumn = new TTBoxSizer(wxHORIZONTAL);
    lightColumn->AddStretchSpacer(side);
    lightColumn->Add(light, 30, wxEXPAND);
    lightColumn->AddStretchSpacer(side);
    lightRow->Add(lightColumn, column, wxEXPAND);
  };
  for (int i = 0; i < 4; ++i) addLightColumn(led[i], 35, 100);
  lightRow->AddStretchSpacer(20);
  for (int i = 4; i < LED_COUNT; ++i) addLightColumn(led[i], 25, 80);
  allSizer->Add(lightRow, 30, wxEXPAND);

  antennaButtonsSizer = new TTBoxSizer(wxHORIZONTAL);
  for (TTButton* button : AntennaButton) antennaButtonsSizer->Add(button, 100, wxEXPAND);
  antennaButtonsSizer->AddStretchSpacer(20);
  for (TTButton* button : {TrButton, BopButton, AuxButton}) antennaButtonsSizer->Add(button, 80, wxEXPAND);
  allSizer->Add(antennaButtonsSizer, 100, wxEXPAND | wxTOP, 2);

  memoryButtonsSizer = new TTBoxSizer(wxHORIZONTAL);
  for (TMemButton* button : MemoryButton) memoryButtonsSizer->Add(button, 100, wxEXPAND);
  memoryButtonsSizer->AddStretchSpacer(20);
  memoryButtonsSizer->Add(descriptionStaticText, 240, wxALIGN_CENTER_VERTICAL);
  allSizer->Add(memoryButtonsSizer, 100, wxEXPAND | wxTOP, 2);

  AddToPanelSizer(allSizer);
  TAccessible::SetRole(this, TAccessibleRole::PANEL);
  const wxString panelName = Utf8(TQdrSpokenText::PanelName(port ? port->GetLabel().ToStdString() : std::string()));
  TAccessible::SetName(this, panelName);
  // The keyboard's focus rests on the panel's invisible child: it speaks for the panel.
  TAccessible::SetName(GetInvisibleFocusableChild(), panelName);
  TAccessible::SetDescription(GetInvisibleFocusableChild(), Utf8(TQdrSpokenText::Keys()));
  ShowLightStates(TStatus_Qdr());
  allSizer->Show(statusLineSizer, !hideStatusLine);
  allSizer->Show(antennaButtonsSizer, !hideAntennaButtons);
  allSizer->Show(memoryButtonsSizer, !hideMemoryButtons);
}

TRemotePanel_Qdr::~TRemotePanel_Qdr() {
  statusTextCtrl = nullptr;
  for (auto& light : led) light = nullptr;
  for (auto& button : AntennaButton) button = nullptr;
  for (auto& button : MemoryButton) button = nullptr;
  TrButton = BopButton = AuxButton = nullptr;
  descriptionStaticText = nullptr;
  DestroyContent();
}

// ---------------------------------------------------------------- look

void TRemotePanel_Qdr::Activate() {
  TRemotePanel::Activate();
  statusTextCtrl->Enable();
  for (TTLed* light : led) light->Enable();
  for (TTButton* button : AntennaButton) button->Enable();
  for (TTButton* button : {TrButton, BopButton, AuxButton}) button->Enable();
  for (TMemButton* button : MemoryButton) button->Enable();
  descriptionStaticText->Enable();
  if (deviceState)
    // Cleaned first: control padding then goes with the spaces.
    descriptionStaticText->SetLabelText(
        PrintableText(deviceState->GetCfg().GetStrSwitchDescription()).Strip(wxString::both));
  SetButtonLabels(true);
  UpdateStatus();
}

void TRemotePanel_Qdr::Deactivate() {
  // A greyed button gets no release from the toolkit: let go of it now.
  ReleaseMouseButtons();
  TRemotePanel::Deactivate();
  statusTextCtrl->Disable();
  statusTextCtrl->ChangeValue(wxString());
  shownStatus.clear();
  shownValid = false;
  for (TTLed* light : led) {
    light->Disable();
    light->LightOff();
    light->Refresh(true);
  }
  ShowLightStates(TStatus_Qdr());
  for (TTButton* button : AntennaButton) button->Disable();
  for (TTButton* button : {TrButton, BopButton, AuxButton}) button->Disable();
  if (SetLabelIfChanged(TrButton, TQdrButtons::TABLE[TQdrButtons::TR].label) |
      SetLabelIfChanged(BopButton, TQdrButtons::TABLE[TQdrButtons::BOP].label) |
      SetLabelIfChanged(AuxButton, TQdrButtons::TABLE[TQdrButtons::AUX].label))
    RowsChanged();
  for (TMemButton* button : MemoryButton) button->Disable();
  descriptionStaticText->Disable();
  descriptionStaticText->SetLabelText(wxString());
  SetButtonLabels(false);
}

void TRemotePanel_Qdr::SetButtonLabels(bool active) {
  bool changed = false;
  // Spoken with the configuration's labels whether the buttons show them or not.
  for (int i = 0; i < MEMORY_BUTTON_COUNT; ++i) {
    const std::string label = active && deviceState
                                  ? PrintableText(deviceState->GetCfg().GetStrMemButtonLabel(i)).ToStdString(wxConvUTF8)
                                  : std::string();
    TAccessible::SetName(MemoryButton[i], Utf8(TQdrSpokenText::MemoryButtonName(i, label)));
  }
  if (useButtonLabels && active && deviceState) {
    const TConfiguration_Qdr cfg = deviceState->GetCfg();
    for (int i = 0; i < ANTENNA_BUTTON_COUNT; ++i)
      changed |= SetLabelIfChanged(AntennaButton[i], PrintableText(cfg.GetStrBaseButtonLabel(i)));
    for (int i = 0; i < MEMORY_BUTTON_COUNT; ++i)
      changed |= SetLabelIfChanged(MemoryButton[i], PrintableText(cfg.GetStrMemButtonLabel(i)));
  } else {
    for (int i = 0; i < MEMORY_BUTTON_COUNT; ++i)
      changed |= SetLabelIfChanged(MemoryButton[i], wxString::Format("M%d", i + 1));
    for (int i = 0; i < ANTENNA_BUTTON_COUNT; ++i)
      changed |= SetLabelIfChanged(AntennaButton[i], TQdrButtons::TABLE[i].label);
  }
  // Longer labels need wider buttons: the window grows if it must.
  if (changed) RowsChanged();
}

void TRemotePanel_Qdr::UpdateStatus() {
  if (deviceState == nullptr || IsClosing()) return;
  // Called on every change the worker tells of and every second besides,
  // often with nothing new for the line and the lights: nothing is copied,
  // formatted or touched unless the status, the records read at connection
  // or the option differ from what the line and the lights show.
  // The generation is read before the records, so a record stored meanwhile
  // only causes one more pass.
  const TStatus_Qdr status = deviceState->GetStatus();
  const uint32_t generation = deviceState->GetRecordGeneration();
  if (shownValid && status == shownFromStatus && generation == shownFromGeneration &&
      displayRxTxSimultaneously == shownFromSimultaneously)
    return;
  shownValid = true;
  shownFromStatus = status;
  shownFromGeneration = generation;
  shownFromSimultaneously = displayRxTxSimultaneously;

  const TConfiguration_Qdr cfg = deviceState->GetCfg();
  const TVersion version = deviceState->GetVersion();
  // The labels in it are device texts: a NUL would cut the line short.
  const wxString text =
      PrintableText(TQdrStatusText::StatusLine(status, cfg, version, displayRxTxSimultaneously));
  // Only a change touches the line (and its selection).
  if (text != shownStatus) {
    shownStatus = text;
    statusTextCtrl->ChangeValue(text);
  }
  for (int i = 0; i < LED_COUNT; ++i) {
    switch (status.GetLedColour(i)) {
      case LED_RED: led[i]->LightRed(); break;
      case LED_GREEN: led[i]->LightGreen(); break;
      case LED_YELLOW: led[i]->LightYellow(); break;
      default: led[i]->LightOff(); break;
    }
  }
  ShowLightStates(status);
}

void TRemotePanel_Qdr::ShowLightStates(const TStatus_Qdr& status) {
  // Only a light whose state changed is announced.
  for (int i = 0; i < LED_COUNT; ++i)
    TAccessible::SetName(led[i], Utf8(TQdrSpokenText::LightState(i, status.GetLedColour(i))));
}

// ---------------------------------------------------------------- rows

void TRemotePanel_Qdr::HideStatusLine(bool flag) {
  if (flag == hideStatusLine) return;
  hideStatusLine = flag;
  allSizer->Show(statusLineSizer, !flag);
  allSizer->Layout();
  Layout();
  RowsChanged();
}

void TRemotePanel_Qdr::HideAntennaButtons(bool flag) {
  if (flag == hideAntennaButtons) return;
  hideAntennaButtons = flag;
  allSizer->Show(antennaButtonsSizer, !flag);
  allSizer->Layout();
  Layout();
  RowsChanged();
}

void TRemotePanel_Qdr::HideMemoryButtons(bool flag) {
  if (flag == hideMemoryButtons) return;
  hideMemoryButtons = flag;
  allSizer->Show(memoryButtonsSizer, !flag);
  allSizer->Layout();
  Layout();
  RowsChanged();
}

// ---------------------------------------------------------------- buttons and keys

int TRemotePanel_Qdr::KeyCode(const char* key) {
  // "F1" ... "F4", or a letter: the toolkit reports the upper-case one.
  if (key[0] == 'F' && key[1] >= '1' && key[1] <= '9' && key[2] == '\0') return WXK_F1 + (key[1] - '1');
  return key[0];
}

uint8_t TRemotePanel_Qdr::KeyButtonBit(int keyCode) {
  // Letters count whatever the shift state.
  if (keyCode >= 'a' && keyCode <= 'z') keyCode += 'A' - 'a';
  for (const TQdrButton& row : TQdrButtons::TABLE)
    if (KeyCode(row.key) == keyCode) return row.bit;
  return 0;
}

uint8_t TRemotePanel_Qdr::ButtonBit(int id) {
  const TQdrButton* row = TQdrButtons::ByControlId(id);
  return row ? row->bit : 0;
}

void TRemotePanel_Qdr::PushEvent(const TEvent_Qdr& event) {
  // Also while inactive: the worker sends it once the device is back.
  if (deviceState) deviceState->PushEvent(event);
  LogEvent(event);
}

void TRemotePanel_Qdr::LogEvent(const TEvent_Qdr& event) {
  TPomrikPortArray* list = port ? port->GetPortArray() : nullptr;
  if (list == nullptr) return;
  TPortAction action;
  action.port = port->GetLabel().utf8_string();
  action.origin = TActionOrigin::Panel();
  switch (event.GetId()) {
    case EV_RETREIVE:
    case EV_STORE:
      action.kind = event.GetId() == EV_RETREIVE ? TActionKind::RECALLED : TActionKind::STORED;
      action.memory = event.GetParameter(0) + 1;
      list->GetActionLog().Write(action);
      return;
    case EV_BUTTON_EVENT:
      break;
    default:
      return;
  }
  // One line per press, once the device is told how it ended.
  action.kind = TActionKind::PRESSED;
  const uint8_t held = event.GetParameter(2), clicked = event.GetParameter(3);
  for (const TQdrButton& button : TQdrButtons::TABLE) {
    if (!((held | clicked) & button.bit)) continue;
    action.button = button.requestName;
    action.held = (held & button.bit) != 0;
    list->GetActionLog().Write(action);
  }
}

void TRemotePanel_Qdr::InvokeButtonEvent() {
  TEvent_Qdr event;
  if (buttonEvents.Evaluate(gui_buttons | key_buttons, TButtonEventTracker::Clock::now(), event)) PushEvent(event);
}

void TRemotePanel_Qdr::FocusLeft() {
  // The key-up goes elsewhere now: release the keys, or the device would see
  // them held for ever.
  if (key_buttons == 0) return;
  key_buttons = 0;
  InvokeButtonEvent();
}

void TRemotePanel_Qdr::ReleaseMouseButtons() {
  // One event for all of them, as for the keys when the focus leaves.
  if (gui_buttons == 0) return;
  gui_buttons = 0;
  InvokeButtonEvent();
}

void TRemotePanel_Qdr::OnButtonCaptureLost(wxMouseCaptureLostEvent&) { ReleaseMouseButtons(); }

void TRemotePanel_Qdr::OnKeyDown(wxKeyEvent& event) {
  if (IsClosing()) return;
  const int key = event.GetKeyCode();
  if (const uint8_t bit = KeyButtonBit(key)) {
    key_buttons |= bit;
    InvokeButtonEvent();
    return;
  }
  if (key >= WXK_F5 && key <= WXK_F8) {
    // Every automatic repeat of the key recalls again.
    PushEvent(TQdrPanelEvents::Recall(static_cast<uint8_t>(key - WXK_F5)));
    InvokeButtonEvent();
    return;
  }
  event.Skip();  // the panel base: Tab to the next panel
}

void TRemotePanel_Qdr::OnKeyUp(wxKeyEvent& event) {
  if (IsClosing()) return;
  const int key = event.GetKeyCode();
  if (const uint8_t bit = KeyButtonBit(key)) {
    key_buttons &= static_cast<uint8_t>(~bit);
    InvokeButtonEvent();
    return;
  }
  if (key >= WXK_F5 && key <= WXK_F8) {
    InvokeButtonEvent();
    return;
  }
  event.Skip();
}

void TRemotePanel_Qdr::OnTButtonLeftDown(wxMouseEvent& event) {
  const uint8_t bit = ButtonBit(event.GetId());
  if (bit == 0 || IsClosing()) {
    event.Skip();
    return;
  }
  gui_buttons |= bit;
  InvokeButtonEvent();
}

void TRemotePanel_Qdr::OnTButtonLeftUp(wxMouseEvent& event) {
  const uint8_t bit = ButtonBit(event.GetId());
  if (bit == 0 || IsClosing()) {
    event.Skip();
    return;
  }
  gui_buttons &= static_cast<uint8_t>(~bit);
  InvokeButtonEvent();
}

void TRemotePanel_Qdr::OnButtonMem(wxCommandEvent& event) {
  const int index = event.GetId() - ID_QDR_MEMORY_BUTTON_FIRST;
  if (index < 0 || index >= MEMORY_BUTTON_COUNT) return;
  PushEvent(TQdrPanelEvents::Recall(static_cast<uint8_t>(index)));
  TakeFocus();
}

void TRemotePanel_Qdr::OnStoreToMemory(wxCommandEvent& event) {
  const int index = event.GetId() - ID_QDR_STORE_TO_MEMORY_FIRST;
  if (index < 0 || index >= MEMORY_BUTTON_COUNT) return;
  PushEvent(TQdrPanelEvents::Store(static_cast<uint8_t>(index)));
}

// ---------------------------------------------------------------- menu and options

void TRemotePanel_Qdr::AppendRightClickMenu(wxMenu* menu) {
  TRemotePanel::AppendRightClickMenu(menu);
  wxMenuItem* item = menu->FindItem(ID_CONFIGURE_PANEL_MENU);
  wxMenu* configurePanel = item ? item->GetSubMenu() : nullptr;
  if (configurePanel == nullptr) return;
  configurePanel->AppendCheckItem(ID_QDR_HIDE_STATUS_LINE, "Hide &status line")->Check(hideStatusLine);
  configurePanel->AppendCheckItem(ID_QDR_HIDE_ANTENNA_BUTTONS, "Hide &antenna buttons")->Check(hideAntennaButtons);
  configurePanel->AppendCheckItem(ID_QDR_HIDE_MEMORY_BUTTONS, "Hide &memory buttons")->Check(hideMemoryButtons);
  configurePanel->AppendSeparator();
  configurePanel->AppendCheckItem(ID_QDR_DISPLAY_RX_TX_SIMULTANEOUSLY, "Display RX and TX simultaneously")
      ->Check(displayRxTxSimultaneously);
  configurePanel->AppendCheckItem(ID_QDR_USE_BUTTON_LABELS, "Use button &labels")->Check(useButtonLabels);
}

void TRemotePanel_Qdr::OnHideStatusLine(wxCommandEvent&) { HideStatusLine(!hideStatusLine); }

void TRemotePanel_Qdr::OnHideAntennaButtons(wxCommandEvent&) { HideAntennaButtons(!hideAntennaButtons); }

void TRemotePanel_Qdr::OnHideMemoryButtons(wxCommandEvent&) { HideMemoryButtons(!hideMemoryButtons); }

void TRemotePanel_Qdr::OnDisplayRxTXSimultan(wxCommandEvent&) {
  displayRxTxSimultaneously = !displayRxTxSimultaneously;
}

void TRemotePanel_Qdr::OnUseButtonLabels(wxCommandEvent&) {
  useButtonLabels = !useButtonLabels;
  SetButtonLabels(port && port->IsActive());
}

void TRemotePanel_Qdr::LoadDeviceSpecificConfig(wxConfigBase* store) {
  bool flag = hideStatusLine;
  store->Read("hideStatusLine", &flag, hideStatusLine);
  HideStatusLine(flag);
  flag = hideAntennaButtons;
  store->Read("hideAntennaButtons", &flag, hideAntennaButtons);
  HideAntennaButtons(flag);
  flag = hideMemoryButtons;
  store->Read("hideMemoryButtons", &flag, hideMemoryButtons);
  HideMemoryButtons(flag);
  store->Read("displayRxTxSimultaneously", &displayRxTxSimultaneously, displayRxTxSimultaneously);
  store->Read("useButtonLabels", &useButtonLabels, useButtonLabels);
  SetButtonLabels(port && port->IsActive());
}

void TRemotePanel_Qdr::SaveDeviceSpecificConfig(wxConfigBase* store) {
  store->Write("hideStatusLine", hideStatusLine);
  store->Write("hideAntennaButtons", hideAntennaButtons);
  store->Write("hideMemoryButtons", hideMemoryButtons);
  store->Write("displayRxTxSimultaneously", displayRxTxSimultaneously);
  store->Write("useButtonLabels", useButtonLabels);
}
