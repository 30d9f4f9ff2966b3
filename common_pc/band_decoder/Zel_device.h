// The band decoder's driver: its 242-byte configuration block and the packets
// that carry it. The band decoder has no live status and takes no events.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

#include "Nxx_commands.h"
#include "Nxx_device.h"
#include "Zel_configuration.h"

// Offsets of the fields in the configuration block. The 60 m band and the
// fields from ZEL_CFG_PROTECTION_GROUP_SIZE on were added after the first ten
// bands, so they lie behind the rest.
enum TCfgBlockOffset_Zel : int {
  ZEL_CFG_CAT_BAUD_RATE = 0,
  ZEL_CFG_CAT_PROTOCOL = 1,
  ZEL_CFG_ICOM_ADDRESS = 2,
  ZEL_CFG_RIG_INTERFACE = 3,
  ZEL_CFG_FLAGS = 4,
  ZEL_CFG_RESERVED = 5,  // written as 0, ignored when read
  ZEL_CFG_SPLIT_MASK = 6,
  ZEL_CFG_BAND_BOUNDARIES = 8,     // bands 0-9: low, high (4 bytes each)
  ZEL_CFG_SPLIT_FREQUENCIES = 88,  // bands 0-9 (4 bytes each)
  ZEL_CFG_OUT_VECTORS_0_1 = 128,   // bands 0-9: sub-vectors 0 and 1 (2 bytes each)
  ZEL_CFG_RIG_TYPE = 168,
  ZEL_CFG_ANTENNA_SWITCH_TYPE = 169,
  ZEL_CFG_JASTEL_FLAGS = 170,
  ZEL_CFG_FULL_RIG_INTERFACE = 171,
  ZEL_CFG_ICOMPW1_BAUD_RATE = 172,
  ZEL_CFG_ICOMPW1_ADDRESS = 173,
  ZEL_CFG_EXTERNAL_SWITCH_SPLIT_MASK = 174,
  ZEL_CFG_MULTI_OUT_MODE = 176,
  ZEL_CFG_CHANGE_PULSE_LENGTH = 177,
  ZEL_CFG_CHANGE_PULSE_MODE = 178,
  ZEL_CFG_FLAGS_2 = 179,
  ZEL_CFG_60M_BAND_BOUNDARIES = 180,
  ZEL_CFG_60M_SPLIT_FREQUENCY = 188,
  ZEL_CFG_60M_OUT_VECTORS_0_1 = 192,
  ZEL_CFG_PROTECTION_GROUP_SIZE = 196,
  ZEL_CFG_HOT_SWITCH_PROT_TIME = 197,
  ZEL_CFG_OUT_VECTORS_2_3 = 198,  // bands 0-10: sub-vectors 2 and 3 (2 bytes each)
  ZEL_CFG_SIZE = 242,
};

// Where each band's values lie in the block; -1 for a band or sub-vector
// outside the record.
class TCfgBlockLayout_Zel {
 public:
  static int BandBoundaries(int band);
  static int SplitFrequency(int band);
  static int OutVector(int band, int sub);
};

class TReadConfQuery_Zel : public TReadConfQuery {
 public:
  static constexpr uint8_t CFG_SIZE = ZEL_CFG_SIZE;
  TReadConfQuery_Zel(uint16_t address, uint8_t size) : TReadConfQuery(address, size) {}
};

// Named views of the received configuration block.
class TReadConfAnswer_Zel : public TReadConfAnswer {
 public:
  explicit TReadConfAnswer_Zel(uint8_t size = TReadConfQuery_Zel::CFG_SIZE)
      : TReadConfAnswer(size) {}

  uint8_t cat_baud_rate() const { return U8(ZEL_CFG_CAT_BAUD_RATE); }
  uint8_t cat_protocol() const { return U8(ZEL_CFG_CAT_PROTOCOL); }
  uint8_t icom_address() const { return U8(ZEL_CFG_ICOM_ADDRESS); }
  uint8_t rig_interface() const { return U8(ZEL_CFG_RIG_INTERFACE); }
  uint8_t cfg_flags() const { return U8(ZEL_CFG_FLAGS); }
  uint16_t split_mask() const { return ConfigReader().U16At(ZEL_CFG_SPLIT_MASK); }
  // Bands 0-10 in band index order; zeros for a band outside the record.
  TBandBoundaries band_boundaries(int band) const;
  uint32_t split_frequency(int band) const;
  uint16_t out_vector(int band, int sub) const;
  uint8_t rig_type() const { return U8(ZEL_CFG_RIG_TYPE); }
  uint8_t antenna_switch_type() const { return U8(ZEL_CFG_ANTENNA_SWITCH_TYPE); }
  uint8_t jastel_flags() const { return U8(ZEL_CFG_JASTEL_FLAGS); }
  uint8_t full_rig_interface() const { return U8(ZEL_CFG_FULL_RIG_INTERFACE); }
  uint8_t icompw1_baud_rate() const { return U8(ZEL_CFG_ICOMPW1_BAUD_RATE); }
  uint8_t icompw1_address() const { return U8(ZEL_CFG_ICOMPW1_ADDRESS); }
  uint16_t external_switch_split_mask() const {
    return ConfigReader().U16At(ZEL_CFG_EXTERNAL_SWITCH_SPLIT_MASK);
  }
  uint8_t multi_out_mode() const { return U8(ZEL_CFG_MULTI_OUT_MODE); }
  uint8_t change_pulse_length() const { return U8(ZEL_CFG_CHANGE_PULSE_LENGTH); }
  uint8_t change_pulse_mode() const { return U8(ZEL_CFG_CHANGE_PULSE_MODE); }
  uint8_t cfg_flags_2() const { return U8(ZEL_CFG_FLAGS_2); }
  uint8_t protection_group_size() const { return U8(ZEL_CFG_PROTECTION_GROUP_SIZE); }
  uint8_t hot_switch_prot_time() const { return U8(ZEL_CFG_HOT_SWITCH_PROT_TIME); }

 private:
  uint8_t U8(int offset) const { return ConfigReader().U8At(static_cast<size_t>(offset)); }
};

class TWriteConfQuery_Zel : public TWriteConfQuery {
 public:
  // A null array pointer leaves that array's bytes zero.
  TWriteConfQuery_Zel(uint8_t cat_baud_rate, uint8_t cat_protocol, uint8_t icom_address,
                      uint8_t rig_interface, uint8_t cfg_flags, uint16_t split_mask,
                      const TBandBoundaries* band_boundaries, const uint32_t* split_frequencies,
                      const TBandOutVectors* out_vectors, uint8_t rig_type,
                      uint8_t antenna_switch_type, uint8_t jastel_flags,
                      uint8_t full_rig_interface, uint8_t icompw1_baud_rate,
                      uint8_t icompw1_address, uint16_t external_switch_split_mask,
                      uint8_t multi_out_mode, uint8_t change_pulse_length,
                      uint8_t change_pulse_mode, uint8_t cfg_flags_2,
                      uint8_t protection_group_size, uint8_t hot_switch_prot_time,
                      uint16_t address);
};

class TProtocol_Zel : public TProtocol {
 public:
  static constexpr int CFG_RETRIES = 4;

  TProtocol_Zel() : TProtocol(PT_ZEL) {}

  wxString ReadCfgFromDevice(TComPort port, TConfiguration* configuration) override;
  wxString WriteCfgToDevice(TComPort port, TConfiguration* configuration) override;
  // The band decoder has neither: nothing goes on the line.
  wxString GetStatusFromDevice(TComPort port, TStatus* status) override;
  wxString SendEventToDevice(TComPort port, TEvent* event) override;
  using TProtocol::ReadCfgFromDevice;
  using TProtocol::WriteCfgToDevice;

  static TWriteConfQuery_Zel BuildWriteConfQuery(const TConfiguration_Zel& configuration);
  // Copies every field of a received block into the configuration; codes are
  // taken as they are (the record never indexes a table with a code it has no
  // row for).
  static void DecodeCfgAnswer(const TReadConfAnswer_Zel& answer, TConfiguration_Zel* configuration);
};
