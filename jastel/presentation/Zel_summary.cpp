/*
 * Turns a band decoder configuration into the multi-line text of its device page. SummaryText_Zel
 * fills one format string in a fixed order: the rig and its block from RigBlock, the CW and PTT
 * source with its notes, the band plan, the antenna switch with its notes, and the special output
 * with the block from SpecialBlock. Every list caption is looked up through RowCaption by the
 * stored index.
 */
#include "Zel_summary.h"

#include "Zel_configuration.h"
#include "wx_modification.h"

namespace {

// The caption of row `index` of a table ended by a row without caption; an
// empty text for a position outside the table.
template <typename Item>
wxString RowCaption(const Item* table, int index) {
  // A negative index matches no row. The scan stops at the row without a caption, so with three
  // captioned rows an index of 5 yields the empty text and never reads past the table.
  if (index < 0) return wxString();
  for (int row = 0; table[row].caption; ++row)
    if (row == index) return table[row].caption;
  return wxString();
}

// Lines a CAT rig's block may add below its three fixed lines.
constexpr int RIG_BLOCK_OPTIONAL_LINES = 4;

// The Yaesu 4-bit form makes its seven lines from two text lines and five empty ones. The CAT form
// makes them from three fixed lines plus four lines that are either notes or blanks.
wxString RigBlock(const TConfiguration_Zel& c) {
  const wxString rigInterface =
      RowCaption(TConstants_Zel::FULL_RIG_INTERFACE_LIST, c.GetIndexOfFullRigInterface());
  // With 4-bit band data no CAT setting is listed, only the level convertor, whose caption comes
  // from the rig interface list.
  if (c.GetUseYaesu4BitBandData())
    return MyFormat(
        "  - parallel (4 bits) data input on ACC connector\n  - level convertor: %s\n\n\n\n\n\n",
        rigInterface);

  const uint8_t protocol = c.GetCatProtocol();
  const bool icom = TConstants_Zel::IsIcomProtocol(protocol);
  const bool kenwood = TConstants_Zel::IsKenwoodProtocol(protocol);
  wxString block =
      MyFormat("  - RIG interface: %s\n  - baud rate: %s\n  - CAT protocol: %s\n", rigInterface,
               RowCaption(TConstants_Zel::BAUD_RATE_LIST, c.GetIndexOfCatBaudRate()),
               RowCaption(TConstants_Zel::CAT_PROTOCOL_LIST, c.GetIndexOfCatProtocol()));
  int optional = 0;
  if (icom) {
    block += MyFormat("- icom address: %2.2X %s\n", static_cast<unsigned>(c.GetIcomAddress()),
                      c.GetAutodetectIcomAddress() ? "(autodetected)" : "");
    ++optional;
  }
  // Auto information applies to Icom and Kenwood protocols. Accepting frequency from the logging
  // software applies only to Icom.
  if ((icom || kenwood) && c.GetForceAutoAnswersMode()) {
    block += "- stop polling, use auto information\n";
    ++optional;
  }
  if (icom && c.GetAcceptFrequencyFromController()) {
    block += "- accept frequency from logging software\n";
    ++optional;
  }
  if (c.GetEnabledCatSubstitutionByYaesu4Bit()) {
    block += "- band data from ACC, if valid\n";
    ++optional;
  }
  // At most four conditions add a line each, so this only pads. For example, an Icom rig with only
  // its address line gets three empty lines.
  for (; optional < RIG_BLOCK_OPTIONAL_LINES; ++optional) block += "\n";
  return block;
}

wxString SpecialBlock(const TConfiguration_Zel& c) {
  switch (c.GetMultiOutMode()) {
    case MULTI_IC_PW1_STREAM:
      return MyFormat("  - baud rate: %s\n  - simulated icom address: %2.2X\n",
                      RowCaption(TConstants_Zel::BAUD_RATE_LIST, c.GetIndexOfIcomPw1BaudRate()),
                      static_cast<unsigned>(c.GetIcomPw1Address()));
    case MULTI_SAME_BAND_PROTECTION_STREAM:
      return MyFormat(
          "  - number of stations: %s\n",
          RowCaption(TConstants_Zel::PROT_GROUP_SIZE_LIST, c.GetIndexOfProtGroupSize()));
    // The second line holds the frequency-interval note only when pulses are also generated as
    // frequency varies. Otherwise it holds just its indentation.
    case MULTI_CHANGE_PULSE_GENERATOR:
      return MyFormat(
          "  - %s pulse, length of %d ms\n  %s\n",
          c.GetChangePulsePolarity() ? "positive" : "negative",
          static_cast<int>(c.GetChangePulseLength()),
          c.IsGeneratedPulseAtFreqInterval()
              ? MyFormat("- also when frequency varies, %s",
                         RowCaption(TConstants_Zel::FREQ_INTERVAL_LIST, c.GetIndexOfFreqInterval()))
              : wxString());
    // Modes without details give two empty lines.
    default: return "\n\n";
  }
}

}  // namespace

wxString SummaryText_Zel(const TConfiguration_Zel& c) {
  // The two disable notes under the CW and PTT source appear only when some source is selected.
  const bool cwPttUsed = c.GetCwPttSource() != NONE_CW_PTT_SOURCE;
  wxString externalSwitch;
  if (c.GetAllowExternalSwitch())
    externalSwitch =
        MyFormat("  - external switch allowed%s\n", c.GetExternalSwitchOnAcc() ? " (on ACC)" : "");
  // The heading reads "Band data source" instead of "Rig" for the band-data rig type. The split
  // note appears when any bit of the split mask is set.
  return MyFormat(
      "%s: %s\n%s\nCW and PTT source: %s\n%s%s  - hot switch protection time (ms): %d\n\n"
      "Band plan: %s\n\nAnt.switch: %s\n%s%s\nSpecial: %s\n%s\n",
      c.GetRigType() == TConstants_Zel::BAND_DATA_RIG_TYPE ? "Band data source" : "Rig",
      RowCaption(TConstants_Zel::RIG_TYPE_LIST, c.GetIndexOfRigType()), RigBlock(c),
      RowCaption(TConstants_Zel::CW_PTT_SOURCE_LIST, c.GetIndexOfCwPttSource()),
      cwPttUsed && c.GetDisabledCwPttOutOfBands() ? "  - disabled if out of band\n" : "",
      cwPttUsed && c.GetDisabledCwPttWhenPc2RigFaults() ? "  - disabled if not connected to PC\n"
                                                        : "",
      static_cast<int>(c.GetHotSwitchProtTime()),
      c.GetUseDefaultBandPlan() ? "default" : "custom (see advanced settings)",
      RowCaption(TConstants_Zel::ANTENNA_SWITCH_LIST, c.GetIndexOfAntennaSwitchType()),
      externalSwitch,
      c.GetSplitMask() != 0 ? "  - some bands are split (see advanced settings)\n" : "",
      RowCaption(TConstants_Zel::MULTI_OUT_LIST, c.GetIndexOfMultiOutMode()), SpecialBlock(c));
}
