// The remote front panel of a stack switch controller: a copy of the
// device's own buttons and lights. It shows the antennas selected for
// reception and transmission as a text line, seven lights in the colours the
// device dictates, four antenna buttons, the T/R, BOP and AUX buttons, and four
// memory buttons beside the switch's description. Mouse presses on the buttons
// and the keys F1 to F8, T, B and A become events that the port's worker sends
// to the device; the next status poll shows what the device made of them.
#pragma once

#include <cstdint>

#include "Qdr_buttons.h"
#include "Qdr_device.h"
#include "button_event_tracker.h"
#include "remote_panel.h"

class TDeviceState_Qdr;
class TMemButton;
class TTBoxSizer;
class TTButton;
class TTLed;
class TTStaticText;
class TTTextCtrl;

class TRemotePanel_Qdr : public TRemotePanel {
 public:
  static constexpr int LED_COUNT = 7;
  static constexpr int ANTENNA_BUTTON_COUNT = TQdrButtons::ANTENNA_BUTTONS;
  static constexpr int MEMORY_BUTTON_COUNT = 4;

  TRemotePanel_Qdr(wxWindow* parent, TPomrikPort* port);
  ~TRemotePanel_Qdr() override;

  void Activate() override;
  void Deactivate() override;
  void UpdateStatus() override;
  void AppendRightClickMenu(wxMenu* menu) override;
  void LoadDeviceSpecificConfig(wxConfigBase* store) override;
  void SaveDeviceSpecificConfig(wxConfigBase* store) override;

  void SetButtonLabels(bool active);
  // Each light's state as the name a screen reader speaks.
  void ShowLightStates(const TStatus_Qdr& status);
  void InvokeButtonEvent();

  bool IsHideStatusLine() const { return hideStatusLine; }
  void HideStatusLine(bool flag);
  bool IsHideAntennaButtons() const { return hideAntennaButtons; }
  void HideAntennaButtons(bool flag);
  bool IsHideMemoryButtons() const { return hideMemoryButtons; }
  void HideMemoryButtons(bool flag);
  bool IsDisplayRxTxSimultaneously() const { return displayRxTxSimultaneously; }
  bool IsUseButtonLabels() const { return useButtonLabels; }

  // The toolkit's key code of a key as the button table names it ("F1", "T").
  static int KeyCode(const char* key);
  // The button bit (0x80 antenna 1 ... 0x02 AUX) of a key or a button, 0 for none.
  static uint8_t KeyButtonBit(int keyCode);
  static uint8_t ButtonBit(int id);

  TTTextCtrl* GetStatusTextCtrl() const { return statusTextCtrl; }
  TTLed* GetLed(int i) const { return i >= 0 && i < LED_COUNT ? led[i] : nullptr; }
  TTButton* GetAntennaButton(int i) const {
    return i >= 0 && i < ANTENNA_BUTTON_COUNT ? AntennaButton[i] : nullptr;
  }
  TMemButton* GetMemoryButton(int i) const {
    return i >= 0 && i < MEMORY_BUTTON_COUNT ? MemoryButton[i] : nullptr;
  }
  TTButton* GetTrButton() const { return TrButton; }
  TTButton* GetBopButton() const { return BopButton; }
  TTButton* GetAuxButton() const { return AuxButton; }
  TTStaticText* GetDescriptionText() const { return descriptionStaticText; }

 private:
  void PushEvent(const TEvent_Qdr& event);
  // The action log's lines of an event the panel made: the presses it ends
  // (a click, or a button held past the hold time), a memory recalled or stored.
  void LogEvent(const TEvent_Qdr& event);
  void FocusLeft() override;
  // Lets go of every button held with the mouse (one event).
  void ReleaseMouseButtons();
  void OnButtonCaptureLost(wxMouseCaptureLostEvent& event);

  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnTButtonLeftDown(wxMouseEvent& event);
  void OnTButtonLeftUp(wxMouseEvent& event);
  void OnButtonMem(wxCommandEvent& event);
  void OnStoreToMemory(wxCommandEvent& event);
  void OnHideStatusLine(wxCommandEvent& event);
  void OnHideAntennaButtons(wxCommandEvent& event);
  void OnHideMemoryButtons(wxCommandEvent& event);
  void OnDisplayRxTXSimultan(wxCommandEvent& event);
  void OnUseButtonLabels(wxCommandEvent& event);

  // prev_buttons, prev_buttons_held and the stopwatches.
  TButtonEventTracker buttonEvents;
  uint8_t key_buttons = 0;
  uint8_t gui_buttons = 0;
  bool hideStatusLine = false;
  bool hideAntennaButtons = false;
  bool hideMemoryButtons = false;
  bool displayRxTxSimultaneously = true;
  bool useButtonLabels = true;
  TDeviceState_Qdr* deviceState = nullptr;

  TTTextCtrl* statusTextCtrl = nullptr;
  wxString shownStatus;
  // What the status line and the lights were last made from; `shownValid`
  // is false while they show nothing of the device (inactive).
  bool shownValid = false;
  TStatus_Qdr shownFromStatus;
  uint32_t shownFromGeneration = 0;
  bool shownFromSimultaneously = true;
  TTLed* led[LED_COUNT] = {};
  TTButton* AntennaButton[ANTENNA_BUTTON_COUNT] = {};
  TMemButton* MemoryButton[MEMORY_BUTTON_COUNT] = {};
  TTButton* TrButton = nullptr;
  TTButton* BopButton = nullptr;
  TTButton* AuxButton = nullptr;
  TTStaticText* descriptionStaticText = nullptr;
  TTBoxSizer* allSizer = nullptr;
  TTBoxSizer* statusLineSizer = nullptr;
  TTBoxSizer* antennaButtonsSizer = nullptr;
  TTBoxSizer* memoryButtonsSizer = nullptr;

  wxDECLARE_EVENT_TABLE();
};
