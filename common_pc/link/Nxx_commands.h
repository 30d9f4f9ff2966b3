// The commands that every device of the family knows, their packets and the
// version records.
#pragma once

#include <cstdint>

#include "Nxx_firmware.h"
#include "Nxx_packet.h"
#include "little_endian.h"

enum TCommand : uint8_t {
  COMMAND_PREFIX = 238,
  GET_VER = 211,
  RESTART_APPL = 210,
  WRITE_CONF = 209,
  READ_CONF = 208,
  CBL_START_BOOT = 192,
  CHECKSUM_ER = 191,
  UNDEF_COM = 190,
  WRITE_VERIF_FAULT = 189,
  GET_VER_ANSWER = 179,
  RESTART_APPL_OK = 178,
  WRITE_CONF_OK = 177,
  READ_CONF_ANSWER = 176,
  CBL_START_BOOT_OK = 160,
};

enum t_cbl_command : uint8_t {
  CBL_WR_EEPROM = 196,
  CBL_GET_VER = 195,
  CBL_END_PROG = 194,
  CBL_WR_FLASH = 193,
  CBL_CHECKSUM_ER = 175,
  CBL_UNDEF_COM = 174,
  CBL_WR_NOT_AUTH = 173,
  CBL_WR_VERIF_FAULT = 172,
  CBL_WR_FAULT = 171,
  CBL_WRONG_LENGTH = 170,
  CBL_LOW_SECUR = 169,
  CBL_WR_PROT_AREA = 168,
  CBL_WR_EEPROM_OK = 164,
  CBL_GET_VER_ANSWER = 163,
  CBL_END_PROG_OK = 162,
  CBL_WR_FLASH_OK = 161,
};

// Band decoder codes that the generic link sends for every kind.
enum TCommand_Zel : uint8_t {
  END_OF_PC2CPU = 212,
  END_OF_PC2CPU_OK = 180,
};

struct TVersion {
  uint8_t cbl_ver_minor = 0;  // bit 7: beta
  uint8_t cbl_ver_major = 0;
  uint8_t product_type = 0;
  uint8_t hardware_version = 0;    // 255: unspecified
  uint8_t mechanical_version = 0;  // 255: unspecified
  uint16_t serial_number = 0;      // 0xFFFF: not specified
  uint8_t reserved_for_bootloader_at_FBF8 = 0;
  uint8_t appl_product_type = 0;  // 0: not reported by the application
  uint8_t appl_min_hardware_version = 0;
  uint8_t appl_min_mechanical_version = 0;
  uint8_t appl_ver_minor = 0;  // bit 7: beta
  uint8_t appl_ver_major = 0;
  bool XAF_values_valid = false;
  uint8_t hsb = 0;
  uint8_t sbv = 0;
  uint8_t bsb = 0;  // non-zero: the processor starts the bootloader
  uint8_t ssb = 0;
};

// Answers of the device application.
class TApplAnswerPacket : public TAnswerPacket {
 public:
  using TAnswerPacket::TAnswerPacket;

 protected:
  bool EvalAnswer() override;
};

// Answers of the device bootloader.
class TCblAnswerPacket : public TAnswerPacket {
 public:
  using TAnswerPacket::TAnswerPacket;

 protected:
  bool EvalAnswer() override;
};

class TGetVerQuery : public TQueryPacket {
 public:
  TGetVerQuery() : TQueryPacket(GET_VER, 0) {}
};

class TCblGetVerQuery : public TQueryPacket {
 public:
  TCblGetVerQuery() : TQueryPacket(CBL_GET_VER, 0) {}
};

class TReadConfQuery : public TQueryPacket {
 public:
  TReadConfQuery(uint16_t address, uint8_t count);
};

// The device kind's derived query fills the configuration bytes.
class TWriteConfQuery : public TQueryPacket {
 public:
  static constexpr int MAX_COUNT = MAX_PAYLOAD - 2;
  TWriteConfQuery(uint16_t address, uint8_t count);
  uint8_t* ConfigBytes() { return buffer + 4; }
  // Writes the configuration bytes; nothing lands past the ones the packet carries.
  TLittleEndianWriter ConfigWriter() {
    return TLittleEndianWriter(ConfigBytes(), length >= 2 ? length - 2u : 0u);
  }
};

class TRestartApplQuery : public TQueryPacket {
 public:
  TRestartApplQuery() : TQueryPacket(RESTART_APPL, 0) {}
};

class TStartBootQuery : public TQueryPacket {
 public:
  TStartBootQuery() : TQueryPacket(CBL_START_BOOT, 0) {}
};

class TWrFlashQuery : public TQueryPacket {
 public:
  // The bootloader takes a firmware file's flash block as it stands.
  static constexpr int BLOCK_SIZE = TFirmwareFlashDataBlock::LENGTH;
  explicit TWrFlashQuery(const uint8_t* block);
  const uint8_t* flashDataBlock;
};

// A firmware file's EEPROM block goes to the bootloader in one frame.
static_assert(TFirmwareEepromDataBlock::MAX_LENGTH <= TPacket::MAX_PAYLOAD,
              "an EEPROM block must fit into one write frame");

class TWrEepromQuery : public TQueryPacket {
 public:
  TWrEepromQuery(uint8_t count, const uint8_t* block);
  const uint8_t* eepromDataBlock;
};

class TEndProgQuery : public TQueryPacket {
 public:
  TEndProgQuery() : TQueryPacket(CBL_END_PROG, 0) {}
};

class TGetVerAnswer : public TApplAnswerPacket {
 public:
  TGetVerAnswer() : TApplAnswerPacket(GET_VER_ANSWER, 13) {}
  TVersion GetVersion() const;

 protected:
  int MinimumLength() const override { return 13; }
};

// The kind's derived answer decodes the configuration bytes.
class TReadConfAnswer : public TApplAnswerPacket {
 public:
  static constexpr int MAX_CONFIG_BYTES = MAX_PAYLOAD - 2;
  explicit TReadConfAnswer(uint8_t count)
      : TApplAnswerPacket(READ_CONF_ANSWER, static_cast<uint8_t>(count + 2)), count(count) {}
  // The configuration address the device answered for (payload 0-1).
  uint16_t eeprom_address() const { return little_endian::GetU16(Payload()); }
  const uint8_t* ConfigBytes() const { return buffer + 4; }
  // Reads the `count` configuration bytes the answer was built for.
  TLittleEndianReader ConfigReader() const {
    return TLittleEndianReader(ConfigBytes(), count < MAX_CONFIG_BYTES ? count : MAX_CONFIG_BYTES);
  }

 protected:
  int MinimumLength() const override { return count + 2; }

 private:
  uint8_t count;
};

class TWriteConfAnswer : public TApplAnswerPacket {
 public:
  TWriteConfAnswer() : TApplAnswerPacket(WRITE_CONF_OK, 0) {}
};

class TRestartApplAnswer : public TApplAnswerPacket {
 public:
  TRestartApplAnswer() : TApplAnswerPacket(RESTART_APPL_OK, 0) {}
};

class TStartBootAnswer : public TCblAnswerPacket {
 public:
  TStartBootAnswer() : TCblAnswerPacket(CBL_START_BOOT_OK, 0) {}
};

class TCblGetVerAnswer : public TCblAnswerPacket {
 public:
  TCblGetVerAnswer() : TCblAnswerPacket(CBL_GET_VER_ANSWER, 17) {}
  TVersion GetVersion() const;

 protected:
  int MinimumLength() const override { return 17; }
};

class TWrFlashAnswer : public TCblAnswerPacket {
 public:
  TWrFlashAnswer() : TCblAnswerPacket(CBL_WR_FLASH_OK, 0) {}
};

class TWrEepromAnswer : public TCblAnswerPacket {
 public:
  TWrEepromAnswer() : TCblAnswerPacket(CBL_WR_EEPROM_OK, 0) {}
};

class TEndProgAnswer : public TCblAnswerPacket {
 public:
  TEndProgAnswer() : TCblAnswerPacket(CBL_END_PROG_OK, 0) {}
};

class TEndOfPc2cpuQuery_Zel : public TQueryPacket {
 public:
  TEndOfPc2cpuQuery_Zel() : TQueryPacket(END_OF_PC2CPU, 0) {}
};

class TEndOfPc2cpuAnswer_Zel : public TApplAnswerPacket {
 public:
  TEndOfPc2cpuAnswer_Zel() : TApplAnswerPacket(END_OF_PC2CPU_OK, 0) {}
};

// The raw burst written before a transaction's opening exchange: eight 0xFF
// and the vendor name twice. No prefix, no doubling, no checksum, no answer.
class TInterrogationPacket_Zel {
 public:
  static const uint8_t iterrogation[];
  static const int iterrogationSize = 24;
  static void Send(TComPort port);
};
