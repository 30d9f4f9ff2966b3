// "Special": the function of the multifunction output, one radio button per
// mode, with the options of the modes that have any.
#pragma once

#include "Zel_dialog_labels.h"
#include "Zel_dialog_page.h"

class wxCheckBox;
class wxRadioButton;
class wxStaticText;

class TSpecialPage_Zel : public TDialogPage_Zel {
 public:
  using TDialogPage_Zel::TDialogPage_Zel;

  void UpdateAll() override;
  void UpdateMultiOutDependentControls();
  void UpdateGenerateFreqPulseDependentControls();

 protected:
  void Build() override;

 private:
  void OnRadioMultiOutMode(wxCommandEvent& event);
  void OnComboIcomPw1catBaudRate(wxCommandEvent& event);
  void OnTextIcomPw1Address(wxCommandEvent& event);
  void OnComboProtGroupSize(wxCommandEvent& event);
  void OnComboPulsePolarity(wxCommandEvent& event);
  void OnTextPulseLength(wxCommandEvent& event);
  void OnCheckGenerateFreqPulse(wxCommandEvent& event);
  void OnComboPulseFreqInterval(wxCommandEvent& event);

  // The radio button of a mode's identifier, with its caption.
  wxRadioButton* NewModeRadio(int id, bool first = false);
  wxStaticText* NewLabel(TDialogLabels_Zel::TText caption);
  // The polarity list's two items.
  void AppendPolarities();

  wxRadioButton* modeRadio[7] = {};
  wxStaticText* pw1BaudRateLabel = nullptr;
  wxChoice* pw1BaudRateList = nullptr;
  wxStaticText* pw1AddressLabel = nullptr;
  TTextCtrl* pw1AddressField = nullptr;
  wxStaticText* groupSizeLabel = nullptr;
  wxChoice* groupSizeList = nullptr;
  wxStaticText* polarityLabel = nullptr;
  wxChoice* polarityList = nullptr;
  wxStaticText* pulseLengthLabel = nullptr;
  TTextCtrl* pulseLengthField = nullptr;
  wxCheckBox* freqPulseBox = nullptr;
  wxChoice* freqIntervalList = nullptr;

  wxDECLARE_EVENT_TABLE();
};
