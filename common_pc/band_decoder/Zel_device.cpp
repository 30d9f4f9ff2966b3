/*
 * Maps the band decoder's 242-byte configuration block to named fields and moves it between the
 * device and a TConfiguration_Zel. TCfgBlockLayout_Zel turns a band or sub-vector index into a
 * byte offset, because the 60 m band and sub-vectors 2 and 3 lie in separate regions. The
 * read-answer accessors and the write-query constructor both use that layout. ReadCfgFromDevice
 * fetches the block and decodes it into the configuration, and WriteCfgToDevice builds the block
 * from the configuration and sends it. Both reject a configuration of another type before anything
 * goes on the line.
 */
#include "Zel_device.h"

namespace {

// The first ten bands lie together; the 60 m band came later and has its own places.
constexpr int BANDS_IN_FIRST_RUN = 10;
constexpr int BAND_BOUNDARIES_SIZE = 8;
constexpr int FREQUENCY_SIZE = 4;
constexpr int VECTOR_SIZE = 2;
constexpr int VECTOR_PAIR_SIZE = 2 * VECTOR_SIZE;

// Shared guard for the three layout functions, so each returns -1 rather than an offset outside
// the block.
bool IsBand(int band) { return band >= 0 && band < NUMB_OF_BANDS; }

}  // namespace

// ---------------------------------------------------------------- layout

int TCfgBlockLayout_Zel::BandBoundaries(int band) {
  if (!IsBand(band)) return -1;
  // Each band takes 8 bytes (low, then high). Band 3 gives 8 + 8*3 = 32, and band 9 gives 80, so
  // the run ends at 88 where the split frequencies begin.
  if (band < BANDS_IN_FIRST_RUN) return ZEL_CFG_BAND_BOUNDARIES + BAND_BOUNDARIES_SIZE * band;
  // Any valid band from 10 upward lands here, at 180.
  return ZEL_CFG_60M_BAND_BOUNDARIES;
}

int TCfgBlockLayout_Zel::SplitFrequency(int band) {
  if (!IsBand(band)) return -1;
  // Band 9 gives 88 + 4*9 = 124, ending at 128 where sub-vectors 0 and 1 start; the 60 m band
  // reads from 188.
  if (band < BANDS_IN_FIRST_RUN) return ZEL_CFG_SPLIT_FREQUENCIES + FREQUENCY_SIZE * band;
  return ZEL_CFG_60M_SPLIT_FREQUENCY;
}

int TCfgBlockLayout_Zel::OutVector(int band, int sub) {
  if (!IsBand(band) || sub < 0 || sub >= NUMB_OF_SUB_VECTORS) return -1;
  // Sub-vectors 2 and 3 were added later, for all eleven bands together.
  if (sub >= 2) return ZEL_CFG_OUT_VECTORS_2_3 + VECTOR_PAIR_SIZE * band + VECTOR_SIZE * (sub - 2);
  const int pairs =
      band < BANDS_IN_FIRST_RUN ? ZEL_CFG_OUT_VECTORS_0_1 + VECTOR_PAIR_SIZE * band
                                : ZEL_CFG_60M_OUT_VECTORS_0_1;
  // Band 9, sub 1 gives 128 + 36 + 2 = 166, ending at 168 where ZEL_CFG_RIG_TYPE starts; the 60 m
  // band gives 192 + 2*sub.
  return pairs + VECTOR_SIZE * sub;
}

// ---------------------------------------------------------------- packets

TBandBoundaries TReadConfAnswer_Zel::band_boundaries(int band) const {
  const int offset = TCfgBlockLayout_Zel::BandBoundaries(band);
  // An out-of-range band yields zeros without touching the block.
  if (offset < 0) return TBandBoundaries{0, 0};
  const TLittleEndianReader block = ConfigReader();
  // The high word follows the low word four bytes on, matching the 8-byte stride in the layout.
  return TBandBoundaries{block.U32At(static_cast<size_t>(offset)),
                         block.U32At(static_cast<size_t>(offset + FREQUENCY_SIZE))};
}

uint32_t TReadConfAnswer_Zel::split_frequency(int band) const {
  const int offset = TCfgBlockLayout_Zel::SplitFrequency(band);
  // A bad band reads as 0 rather than as some neighbouring field.
  return offset < 0 ? 0 : ConfigReader().U32At(static_cast<size_t>(offset));
}

uint16_t TReadConfAnswer_Zel::out_vector(int band, int sub) const {
  const int offset = TCfgBlockLayout_Zel::OutVector(band, sub);
  return offset < 0 ? 0 : ConfigReader().U16At(static_cast<size_t>(offset));
}

// The base is sized from CFG_SIZE at the given address, so the payload has room for every offset
// in TCfgBlockOffset_Zel.
TWriteConfQuery_Zel::TWriteConfQuery_Zel(
    uint8_t cat_baud_rate, uint8_t cat_protocol, uint8_t icom_address, uint8_t rig_interface,
    uint8_t cfg_flags, uint16_t split_mask, const TBandBoundaries* band_boundaries,
    const uint32_t* split_frequencies, const TBandOutVectors* out_vectors, uint8_t rig_type,
    uint8_t antenna_switch_type, uint8_t jastel_flags, uint8_t full_rig_interface,
    uint8_t icompw1_baud_rate, uint8_t icompw1_address, uint16_t external_switch_split_mask,
    uint8_t multi_out_mode, uint8_t change_pulse_length, uint8_t change_pulse_mode,
    uint8_t cfg_flags_2, uint8_t protection_group_size, uint8_t hot_switch_prot_time,
    uint16_t address)
    : TWriteConfQuery(address, TReadConfQuery_Zel::CFG_SIZE) {
  TLittleEndianWriter block = ConfigWriter();
  block.U8At(ZEL_CFG_CAT_BAUD_RATE, cat_baud_rate);
  block.U8At(ZEL_CFG_CAT_PROTOCOL, cat_protocol);
  block.U8At(ZEL_CFG_ICOM_ADDRESS, icom_address);
  block.U8At(ZEL_CFG_RIG_INTERFACE, rig_interface);
  block.U8At(ZEL_CFG_FLAGS, cfg_flags);
  // The reserved byte is always sent as 0, whatever was read from the device.
  block.U8At(ZEL_CFG_RESERVED, 0);
  block.U16At(ZEL_CFG_SPLIT_MASK, split_mask);
  // Each band's offsets come from the layout, so the 60 m band is written into its later regions
  // and not after band 9. The offsets are never -1 here because the loop stays within range.
  for (int band = 0; band < NUMB_OF_BANDS; ++band) {
    // A null pointer skips only that array's writes; the other arrays and the scalar fields are
    // still written.
    if (band_boundaries != nullptr) {
      const size_t offset = static_cast<size_t>(TCfgBlockLayout_Zel::BandBoundaries(band));
      block.U32At(offset, band_boundaries[band].low);
      block.U32At(offset + FREQUENCY_SIZE, band_boundaries[band].high);
    }
    if (split_frequencies != nullptr)
      block.U32At(static_cast<size_t>(TCfgBlockLayout_Zel::SplitFrequency(band)),
                  split_frequencies[band]);
    if (out_vectors != nullptr) {
      for (int sub = 0; sub < NUMB_OF_SUB_VECTORS; ++sub)
        block.U16At(static_cast<size_t>(TCfgBlockLayout_Zel::OutVector(band, sub)),
                    out_vectors[band].sub[sub]);
    }
  }
  block.U8At(ZEL_CFG_RIG_TYPE, rig_type);
  block.U8At(ZEL_CFG_ANTENNA_SWITCH_TYPE, antenna_switch_type);
  block.U8At(ZEL_CFG_JASTEL_FLAGS, jastel_flags);
  block.U8At(ZEL_CFG_FULL_RIG_INTERFACE, full_rig_interface);
  block.U8At(ZEL_CFG_ICOMPW1_BAUD_RATE, icompw1_baud_rate);
  block.U8At(ZEL_CFG_ICOMPW1_ADDRESS, icompw1_address);
  block.U16At(ZEL_CFG_EXTERNAL_SWITCH_SPLIT_MASK, external_switch_split_mask);
  block.U8At(ZEL_CFG_MULTI_OUT_MODE, multi_out_mode);
  block.U8At(ZEL_CFG_CHANGE_PULSE_LENGTH, change_pulse_length);
  block.U8At(ZEL_CFG_CHANGE_PULSE_MODE, change_pulse_mode);
  block.U8At(ZEL_CFG_FLAGS_2, cfg_flags_2);
  block.U8At(ZEL_CFG_PROTECTION_GROUP_SIZE, protection_group_size);
  block.U8At(ZEL_CFG_HOT_SWITCH_PROT_TIME, hot_switch_prot_time);
}

// ---------------------------------------------------------------- block coding

TWriteConfQuery_Zel TProtocol_Zel::BuildWriteConfQuery(const TConfiguration_Zel& c) {
  // The last argument puts the block at address 0, the same address ReadCfgFromDevice reads from.
  return TWriteConfQuery_Zel(
      c.cat_baud_rate, c.cat_protocol, c.icom_address, c.rig_interface, c.cfg_flags,
      c.split_mask, c.band_boundaries, c.split_frequencies, c.out_vectors, c.rig_type,
      c.antenna_switch_type, c.jastel_flags, c.full_rig_interface, c.icompw1_baud_rate,
      c.icompw1_address, c.external_switch_split_mask, c.multi_out_mode, c.change_pulse_length,
      c.change_pulse_mode, c.cfg_flags_2, c.protection_group_size, c.hot_switch_prot_time, 0);
}

void TProtocol_Zel::DecodeCfgAnswer(const TReadConfAnswer_Zel& a, TConfiguration_Zel* c) {
  // With no target the call does nothing, so the answer is not read at all.
  if (c == nullptr) return;
  c->cat_baud_rate = a.cat_baud_rate();
  c->cat_protocol = a.cat_protocol();
  c->icom_address = a.icom_address();
  c->rig_interface = a.rig_interface();
  c->cfg_flags = a.cfg_flags();
  c->split_mask = a.split_mask();
  // Mirrors the constructor's loop, so a block that is read and then written round-trips field for
  // field.
  for (int band = 0; band < NUMB_OF_BANDS; ++band) {
    c->band_boundaries[band] = a.band_boundaries(band);
    c->split_frequencies[band] = a.split_frequency(band);
    for (int sub = 0; sub < NUMB_OF_SUB_VECTORS; ++sub)
      c->out_vectors[band].sub[sub] = a.out_vector(band, sub);
  }
  c->rig_type = a.rig_type();
  c->antenna_switch_type = a.antenna_switch_type();
  c->jastel_flags = a.jastel_flags();
  c->full_rig_interface = a.full_rig_interface();
  c->icompw1_baud_rate = a.icompw1_baud_rate();
  c->icompw1_address = a.icompw1_address();
  c->external_switch_split_mask = a.external_switch_split_mask();
  c->multi_out_mode = a.multi_out_mode();
  c->change_pulse_length = a.change_pulse_length();
  c->change_pulse_mode = a.change_pulse_mode();
  c->cfg_flags_2 = a.cfg_flags_2();
  c->protection_group_size = a.protection_group_size();
  c->hot_switch_prot_time = a.hot_switch_prot_time();
}

// ---------------------------------------------------------------- operations

wxString TProtocol_Zel::ReadCfgFromDevice(TComPort port, TConfiguration* configuration) {
  auto* cfg = dynamic_cast<TConfiguration_Zel*>(configuration);
  // A configuration of another device type ends here, and nothing is sent to the port.
  if (cfg == nullptr)
    return "Reading from device unsuccessful\nNo band decoder configuration to read into.";
  TReadConfQuery_Zel query(0, TReadConfQuery_Zel::CFG_SIZE);
  TReadConfAnswer_Zel answer(TReadConfQuery_Zel::CFG_SIZE);
  // The generic read ends the band decoder's transaction with END_OF_PC2CPU.
  const wxString result = ReadCfgAnswerFromDevice(port, &query, &answer, true, CFG_RETRIES);
  // A non-empty string is the error text; the configuration is left as it was, so a failed read
  // never half-fills it.
  if (!result.empty()) return result;
  DecodeCfgAnswer(answer, cfg);
  // An empty string signals success to the caller.
  return wxString();
}

wxString TProtocol_Zel::WriteCfgToDevice(TComPort port, TConfiguration* configuration) {
  auto* cfg = dynamic_cast<TConfiguration_Zel*>(configuration);
  if (cfg == nullptr) return "Writing to device unsuccessful\nNo band decoder configuration to write.";
  TWriteConfQuery_Zel query = BuildWriteConfQuery(*cfg);
  // The query is built on the stack and lives through the whole write and its retries.
  return WriteCfgQueryToDevice(port, &query, true, CFG_RETRIES);
}

// No exchange takes place, and the empty string lets callers treat the call as a success.
wxString TProtocol_Zel::GetStatusFromDevice(TComPort, TStatus*) { return wxString(); }

wxString TProtocol_Zel::SendEventToDevice(TComPort, TEvent*) { return wxString(); }
