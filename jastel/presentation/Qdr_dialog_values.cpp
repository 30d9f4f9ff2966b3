/*
 * Turns configuration values into what the advanced settings dialog shows, and typed values back
 * into stored ones. The inhibit time is clamped loosely while typing and to the record's range on
 * OK. Padded texts lose their trailing spaces, and two labels follow the stack type. The caption
 * lists cover every choice any stack type can offer.
 */
#include "Qdr_dialog_values.h"

#include <algorithm>

#include "Qdr_configuration.h"
#include "Qdr_dialog_labels.h"

namespace {

using Labels = TDialogLabels_Qdr;

// The table ends at the first row whose caption is null.
template <typename Item>
wxArrayString CaptionsOfTable(const Item* table) {
  wxArrayString captions;
  for (const Item* row = table; row->caption; ++row) captions.Add(row->caption);
  return captions;
}

}  // namespace

const char* const TDialogValues_Qdr::WIDEST_ANTENNA_ROW_LABEL = Labels::Text(Labels::MAIN_RADIO_FEED);
const char* const TDialogValues_Qdr::WIDEST_FIRST_BOP_BOX_LABEL = Labels::Text(Labels::BOP_ON_1_AND_2);

uint16_t TDialogValues_Qdr::InhibitTimeWhileTyping(int spinValue) {
  // Only the 16-bit range applies here: 70000 becomes 65535 and -5 becomes 0.
  return static_cast<uint16_t>(std::clamp(spinValue, 0, 0xFFFF));
}

uint16_t TDialogValues_Qdr::InhibitTimeOnOk(int spinValue) {
  return static_cast<uint16_t>(std::clamp(spinValue, TConfiguration_Qdr::GetMinInhibitTime(),
                                          TConfiguration_Qdr::GetMaxInhibitTime()));
}

wxString TDialogValues_Qdr::FieldText(const wxString& stored) {
  wxString text = stored;
  // Trim(true) cuts whitespace from the right only, so "ABC   " becomes "ABC" while any leading
  // spaces stay.
  return text.Trim(true);
}

wxString TDialogValues_Qdr::AntennaRowLabel(const TConfiguration_Qdr& configuration) {
  return Labels::Text(configuration.HasMainRadioFeedSelection() ? Labels::MAIN_RADIO_FEED
                                                                 : Labels::CONNECTED_ANTENNAS);
}

wxString TDialogValues_Qdr::FirstBopBoxLabel(const TConfiguration_Qdr& configuration) {
  return Labels::Text(configuration.GetBopChoiceCount() == 1 ? Labels::ONLY_BOP : Labels::BOP_ON_1_AND_2);
}

wxArrayString TDialogValues_Qdr::StackTypeCaptions() {
  return CaptionsOfTable(TConstants_Qdr::STACK_TYPE_LIST);
}

wxArrayString TDialogValues_Qdr::ButtonModeCaptions() {
  return CaptionsOfTable(TConstants_Qdr::BUTTON_MODE_LIST);
}

wxArrayString TDialogValues_Qdr::AuxCaptions() {
  wxArrayString captions;
  // Passing 0x0F as the allowed set, with all four low bits on, lists the AUX captions without
  // filtering any out.
  for (const TAuxChoices::value_type& choice : TConstants_Qdr::BuildAuxChoices(0x0F))
    captions.Add(choice.caption);
  return captions;
}

wxArrayString TDialogValues_Qdr::RxTxCaptions() {
  wxArrayString captions;
  // Collects the RX/TX captions of every stack type, each with its own BOP list, and adds each
  // distinct caption once.
  for (const TStackTypeItem* row = TConstants_Qdr::STACK_TYPE_LIST; row->caption; ++row)
    for (const TRxTxChoices::value_type& choice : TConstants_Qdr::BuildRxTxChoices(
             row->stack_type, true, 0xFF, 0, row->possible_bop_list_length, row->possible_bop_list,
             false))
      if (captions.Index(choice.caption) == wxNOT_FOUND) captions.Add(choice.caption);
  return captions;
}
