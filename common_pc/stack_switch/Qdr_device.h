// The stack switch controller's driver: its 200-byte configuration block, its
// live status, operator events, and the packets that carry them.
#pragma once

#include <wx/string.h>

#include <cstdint>

#include "Nxx_commands.h"
#include "Nxx_device.h"
#include "Qdr_configuration.h"

enum TCommand_Qdr : uint8_t {
  QDR_GET_STATUS = 214,
  QDR_EVENT = 213,
  QDR_GET_STATUS_ANSWER = 182,
  QDR_EVENT_OK = 181,
};

enum TEventId_Qdr : uint8_t {
  EV_NOP = 0,
  EV_STORE = 1,     // parameter 0: memory index
  EV_RETREIVE = 2,  // parameter 0: memory index
  EV_SET_ANTENNAS = 3,
  EV_TOGGLE_ANTENNAS = 4,
  EV_CANCEL_TR_SPLIT = 5,
  EV_SET_TR_SPLIT = 6,
  EV_TOGGLE_TR_SPLIT = 7,
  EV_CANCEL_BOP = 8,
  EV_SET_BOP = 9,
  EV_SET_NEXT_BOP = 10,
  EV_CANCEL_AUX = 11,
  EV_SET_AUX = 12,
  EV_SET_NEXT_AUX = 13,
  EV_SET_STATUS = 14,
  // parameters: buttons held now, pressed since the last event, held 600 ms or
  // more (once per hold), released after less than 600 ms
  EV_BUTTON_EVENT = 15,
};

// Button bits of EV_BUTTON_EVENT.
enum TButtonBits_Qdr : uint8_t {
  BUTTON_ANTENNA_1 = 0x80,
  BUTTON_ANTENNA_2 = 0x40,
  BUTTON_ANTENNA_3 = 0x20,
  BUTTON_ANTENNA_4 = 0x10,
  BUTTON_TR = 0x08,
  BUTTON_BOP = 0x04,
  BUTTON_AUX = 0x02,
};

enum TLedColour_Qdr : uint8_t { LED_OFF, LED_RED, LED_GREEN, LED_YELLOW };

// The device's live state, in the byte order of its status answer.
class TStatus_Qdr : public TStatus {
 public:
  static constexpr int SIZE = 8;
  static constexpr int LED_COUNT = 7;

  TStatus_Qdr() = default;
  explicit TStatus_Qdr(const uint8_t* bytes) { SetFromBytes(bytes); }
  void SetFromBytes(const uint8_t* bytes);
  // The eight bytes as the device sent them, into `bytes[0..SIZE-1]`.
  void GetBytes(uint8_t* bytes) const;

  uint8_t GetStatusAux() const { return status_aux; }
  // The device's current BOP index byte, as it sent it.
  uint8_t GetStatusBopIndex() const { return status_bop_index; }
  uint8_t GetStatusRx() const { return status_rx; }
  uint8_t GetStatusTx() const { return status_tx; }
  // Bit 2 is PTT (GetPtt); the device defines the others.
  uint8_t GetStatusFlags() const { return status_flags; }
  bool GetPtt() const { return (status_flags & STATUS_FLAG_PTT) != 0; }
  bool IsTrSplit() const { return (status_aux & AUX_TR_SPLIT) != 0; }
  uint8_t GetAuxAntennas() const { return status_aux & AUX_ANTENNAS; }
  uint8_t GetLedShadows() const { return led_shadow; }
  uint8_t GetMixShadows() const { return mix_shadow; }
  uint8_t GetOutShadows() const { return out_shadow; }
  // Colour of remote-panel light 0-6; LED_OFF for any other number.
  TLedColour_Qdr GetLedColour(int led) const;

  // All eight bytes alike.
  bool operator==(const TStatus_Qdr& other) const {
    return status_aux == other.status_aux && status_bop_index == other.status_bop_index &&
           status_rx == other.status_rx && status_tx == other.status_tx &&
           status_flags == other.status_flags && led_shadow == other.led_shadow &&
           mix_shadow == other.mix_shadow && out_shadow == other.out_shadow;
  }
  bool operator!=(const TStatus_Qdr& other) const { return !(*this == other); }

 private:
  uint8_t status_aux = 0;
  uint8_t status_bop_index = 0;
  uint8_t status_rx = 0;
  uint8_t status_tx = 0;
  uint8_t status_flags = 0;
  uint8_t led_shadow = 0;
  uint8_t mix_shadow = 0;
  uint8_t out_shadow = 0;
};

class TEvent_Qdr : public TEvent {
 public:
  static constexpr int PARAMETER_COUNT = 4;

  explicit TEvent_Qdr(uint8_t id = EV_NOP, uint8_t p0 = 0, uint8_t p1 = 0, uint8_t p2 = 0,
                      uint8_t p3 = 0)
      : TEvent(id), parameter{p0, p1, p2, p3} {}
  uint8_t GetParameter(int i) const { return i >= 0 && i < PARAMETER_COUNT ? parameter[i] : 0; }
  const uint8_t* GetParameters() const { return parameter; }

 private:
  uint8_t parameter[PARAMETER_COUNT];
};

class TReadConfQuery_Qdr : public TReadConfQuery {
 public:
  static constexpr uint8_t CFG_SIZE = 200;
  TReadConfQuery_Qdr(uint16_t address, uint8_t size) : TReadConfQuery(address, size) {}
};

// Offsets of the fields in the configuration block.
enum TCfgBlockOffset_Qdr : int {
  CFG_STACK_TYPE = 0,
  CFG_ENABLED_ANTENNAS = 1,
  CFG_INHIBIT_TIME = 2,
  CFG_FLAGS = 4,
  CFG_FLAGS_2 = 5,
  CFG_AUX_FEED = 6,  // low nibble enabled AUX, high nibble inverted main radio feed
  CFG_BOP_LIST_LENGTH = 7,
  CFG_BOP_LIST = 8,
  CFG_BASE_BUTTON_LABEL = 12,
  CFG_MEM_BUTTON_LABEL = 32,
  CFG_MEM_DESCRIPTION = 52,
  CFG_CALL_SIGN = 148,
  CFG_MEMORY = 160,
  CFG_SWITCH_DESCRIPTION = 176,
};

// Named views of the received configuration block.
class TReadConfAnswer_Qdr : public TReadConfAnswer {
 public:
  explicit TReadConfAnswer_Qdr(uint8_t size = TReadConfQuery_Qdr::CFG_SIZE)
      : TReadConfAnswer(size) {}

  uint8_t stack_type() const { return ConfigBytes()[CFG_STACK_TYPE]; }
  uint8_t enabled_antennas() const { return ConfigBytes()[CFG_ENABLED_ANTENNAS]; }
  uint16_t inhibit_time() const { return ConfigReader().U16At(CFG_INHIBIT_TIME); }
  uint8_t cfg_flags() const { return ConfigBytes()[CFG_FLAGS]; }
  uint8_t cfg_flags_2() const { return ConfigBytes()[CFG_FLAGS_2]; }
  uint8_t enabled_aux() const { return ConfigBytes()[CFG_AUX_FEED]; }
  uint8_t bop_list_length() const { return ConfigBytes()[CFG_BOP_LIST_LENGTH]; }
  const uint8_t* bop_list() const { return ConfigBytes() + CFG_BOP_LIST; }
  const uint8_t* base_button_label() const { return ConfigBytes() + CFG_BASE_BUTTON_LABEL; }
  const uint8_t* mem_button_label() const { return ConfigBytes() + CFG_MEM_BUTTON_LABEL; }
  const uint8_t* mem_description() const { return ConfigBytes() + CFG_MEM_DESCRIPTION; }
  const uint8_t* call_sign() const { return ConfigBytes() + CFG_CALL_SIGN; }
  // Memory i as its four bytes aux, bop_index, rx, tx.
  t_status memory(int i) const;
  const uint8_t* switch_description() const { return ConfigBytes() + CFG_SWITCH_DESCRIPTION; }
};

class TWriteConfQuery_Qdr : public TWriteConfQuery {
 public:
  // A null pointer leaves its region zero.
  TWriteConfQuery_Qdr(uint8_t stack_type, uint8_t enabled_antennas, uint16_t inhibit_time,
                      uint8_t cfg_flags, uint8_t cfg_flags_2, uint8_t aux_feed,
                      uint8_t bop_list_length, const uint8_t* bop_list,
                      const char* base_button_label, const char* mem_button_label,
                      const char* mem_description, const char* call_sign, const t_status* memory,
                      const char* switch_description, uint16_t address);
};

class TGetStatusQuery_Qdr : public TQueryPacket {
 public:
  TGetStatusQuery_Qdr() : TQueryPacket(QDR_GET_STATUS, 0) {}
};

class TGetStatusAnswer_Qdr : public TApplAnswerPacket {
 public:
  TGetStatusAnswer_Qdr() : TApplAnswerPacket(QDR_GET_STATUS_ANSWER, TStatus_Qdr::SIZE) {}
  TStatus_Qdr GetStatus() const { return TStatus_Qdr(Payload()); }

 protected:
  int MinimumLength() const override { return TStatus_Qdr::SIZE; }
};

class TEventQuery_Qdr : public TQueryPacket {
 public:
  // A null parameter list sends zeros.
  TEventQuery_Qdr(uint8_t id, const uint8_t* parameters);
};

class TEventAnswer_Qdr : public TApplAnswerPacket {
 public:
  TEventAnswer_Qdr() : TApplAnswerPacket(QDR_EVENT_OK, 0) {}
};

class TProtocol_Qdr : public TProtocol {
 public:
  static constexpr int CFG_RETRIES = 4;
  static constexpr int STATUS_RETRIES = 2;
  static constexpr uint32_t STATUS_READ_TIMEOUT = 200;

  TProtocol_Qdr() : TProtocol(PT_QDR) {}

  // The controller polls and sends events without a table row of the stack
  // type, so it takes a block of a type this program does not know; the
  // configurator, which would edit a record it cannot show, refuses it.
  void AcceptUnknownStackTypes(bool accept) { acceptUnknownStackTypes = accept; }

  wxString ReadCfgFromDevice(TComPort port, TConfiguration* configuration) override;
  wxString WriteCfgToDevice(TComPort port, TConfiguration* configuration) override;
  wxString GetStatusFromDevice(TComPort port, TStatus* status) override;
  wxString SendEventToDevice(TComPort port, TEvent* event) override;
  using TProtocol::ReadCfgFromDevice;
  using TProtocol::WriteCfgToDevice;

  static uint8_t EncodeAuxFeedByte(uint8_t enabledAux, uint8_t mainRadioFeed);
  static void DecodeAuxFeedByte(uint8_t byte, uint8_t& enabledAux, uint8_t& mainRadioFeed);
  static TWriteConfQuery_Qdr BuildWriteConfQuery(const TConfiguration_Qdr& configuration);
  // Copies a received block into the configuration. A block whose stack type
  // has no table row is refused unless `unknownStackTypeAccepted` (the reason
  // is returned, the configuration is untouched); a BOP list length above the
  // list's capacity is cut to it.
  static wxString DecodeCfgAnswer(const TReadConfAnswer_Qdr& answer,
                                  TConfiguration_Qdr* configuration,
                                  bool unknownStackTypeAccepted = false);

 private:
  bool acceptUnknownStackTypes = false;
};
