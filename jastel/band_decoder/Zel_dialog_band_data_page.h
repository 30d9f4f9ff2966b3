// "Band data source": the rig, the CAT link's interface, baud rate and
// protocol, the Icom address and the CAT options.
#pragma once

#include "Zel_dialog_page.h"

class wxCheckBox;
class wxStaticText;

// One page of the advanced dialog; its controls stay null until Build creates them, which the
// Update methods check before touching them.
class TBandDataPage_Zel : public TDialogPage_Zel {
 public:
  using TDialogPage_Zel::TDialogPage_Zel;

  void UpdateAll() override;
  // Refills the interface, baud rate and protocol lists for the current rig, then runs
  // UpdateCatProtocolDependentControls.
  void UpdateRigTypeDependentControls();
  // Enables the Icom controls only where Icom control applies, and reloads every CAT option box
  // from the configuration.
  void UpdateCatProtocolDependentControls();

 protected:
  void Build() override;

 private:
  void OnComboRigType(wxCommandEvent& event);
  void OnComboRigInterface(wxCommandEvent& event);
  void OnComboCatBaudRate(wxCommandEvent& event);
  void OnComboCatProtocol(wxCommandEvent& event);
  void OnTextIcomAddress(wxCommandEvent& event);
  void OnCheckAutodetectIcomAddress(wxCommandEvent& event);
  void OnCheckForceAutoAnswersMode(wxCommandEvent& event);
  void OnCheckAcceptFrequencyFromController(wxCommandEvent& event);
  void OnCheckEnableCatSubstitutionByYaesu4Bit(wxCommandEvent& event);

  wxChoice* rigList = nullptr;
  wxStaticText* interfaceLabel = nullptr;
  wxChoice* interfaceList = nullptr;
  wxStaticText* baudRateLabel = nullptr;
  wxChoice* baudRateList = nullptr;
  wxStaticText* protocolLabel = nullptr;
  wxChoice* protocolList = nullptr;
  wxStaticText* icomAddressLabel = nullptr;
  // The Icom address is typed as text and parsed in its handler.
  TTextCtrl* icomAddressField = nullptr;
  wxCheckBox* autodetectBox = nullptr;
  // Holds the force-auto-answers-mode flag.
  wxCheckBox* stopPollingBox = nullptr;
  wxCheckBox* acceptFrequencyBox = nullptr;
  wxCheckBox* catSubstitutionBox = nullptr;

  wxDECLARE_EVENT_TABLE();
};
