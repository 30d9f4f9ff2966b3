/*
 * Builds the link's query packets and interprets its answers. The two EvalAnswer methods turn an
 * answer's command code into a receive error, first checking the device's error codes and then the
 * expected answer. Query constructors fill their payloads in little-endian order, and the version
 * answers decode a shared 13-byte record. The interrogation packet sends its fixed byte sequence
 * after purging the port.
 */
#include "Nxx_commands.h"

#include <cstring>

bool TApplAnswerPacket::EvalAnswer() {
  switch (command) {
    // Error codes are matched before the expected answer, so an error answer is never reported as
    // RX_OK.
    case WRITE_VERIF_FAULT: receiveError = RX_WRITE_VERIFY_FAULT; return false;
    case UNDEF_COM: receiveError = RX_UNDEFINED_COMMAND; return false;
    case CHECKSUM_ER: receiveError = RX_DEVICE_CHECKSUM_ERROR; return false;
    default: break;
  }
  if (command == expectedAnswer) {
    receiveError = RX_OK;
    return true;
  }
  // The received command is added to the base code, so the caller can recover which answer came
  // instead.
  receiveError = RX_UNEXPECTED_ANSWER + command;
  return false;
}

bool TCblAnswerPacket::EvalAnswer() {
  switch (command) {
    case CBL_LOW_SECUR: receiveError = RX_LOW_SECURITY; return false;
    case CBL_WRONG_LENGTH: receiveError = RX_WRONG_LENGTH; return false;
    case CBL_WR_FAULT: receiveError = RX_FLASH_WRITE_FAULT; return false;
    case CBL_WR_VERIF_FAULT: receiveError = RX_FLASH_VERIFY_FAULT; return false;
    case CBL_WR_NOT_AUTH: receiveError = RX_WRITE_NOT_AUTHORISED; return false;
    case CBL_UNDEF_COM: receiveError = RX_UNDEFINED_COMMAND; return false;
    case CBL_CHECKSUM_ER: receiveError = RX_DEVICE_CHECKSUM_ERROR; return false;
    default: break;
  }
  if (command == expectedAnswer) {
    receiveError = RX_OK;
    return true;
  }
  receiveError = RX_UNEXPECTED_ANSWER + command;  // CBL_WR_PROT_AREA too
  return false;
}

TReadConfQuery::TReadConfQuery(uint16_t address, uint8_t count) : TQueryPacket(READ_CONF, 3) {
  // The payload is 3 bytes: the 16-bit address, then the count byte.
  TLittleEndianWriter payload(Payload(), length);
  payload.U16(address);
  payload.U8(count);
}

TWriteConfQuery::TWriteConfQuery(uint16_t address, uint8_t count)
    : TQueryPacket(WRITE_CONF, static_cast<uint8_t>(count > MAX_COUNT ? MAX_PAYLOAD : count + 2)) {
  TLittleEndianWriter(Payload(), length).U16At(0, address);
}

TWrFlashQuery::TWrFlashQuery(const uint8_t* block)
    : TQueryPacket(CBL_WR_FLASH, BLOCK_SIZE), flashDataBlock(block) {
  // Copies the whole block into the packet and also keeps the source pointer in flashDataBlock.
  std::memcpy(Payload(), block, BLOCK_SIZE);
}

TWrEepromQuery::TWrEepromQuery(uint8_t count, const uint8_t* block)
    : TQueryPacket(CBL_WR_EEPROM, count), eepromDataBlock(block) {
  // The packet never takes more than a frame holds.
  std::memcpy(Payload(), block, length);
}

namespace {

constexpr size_t VERSION_RECORD_SIZE = 13;

TVersion DecodeVersion(const uint8_t* payload) {
  TLittleEndianReader p(payload, VERSION_RECORD_SIZE);
  TVersion v;
  v.cbl_ver_minor = p.U8();
  v.cbl_ver_major = p.U8();
  v.product_type = p.U8();
  v.hardware_version = p.U8();
  v.mechanical_version = p.U8();
  // The serial number is the only 16-bit field, so five bytes, two bytes and six bytes make up the
  // 13-byte record.
  v.serial_number = p.U16();
  v.reserved_for_bootloader_at_FBF8 = p.U8();
  v.appl_product_type = p.U8();
  v.appl_min_hardware_version = p.U8();
  v.appl_min_mechanical_version = p.U8();
  v.appl_ver_minor = p.U8();
  v.appl_ver_major = p.U8();
  return v;
}

}  // namespace

TVersion TGetVerAnswer::GetVersion() const { return DecodeVersion(Payload()); }

TVersion TCblGetVerAnswer::GetVersion() const {
  TVersion v = DecodeVersion(Payload());
  // The bootloader's answer carries four more bytes straight after the 13-byte record. Only this
  // path marks them valid, whereas TGetVerAnswer leaves them unset.
  TLittleEndianReader processor(Payload() + VERSION_RECORD_SIZE, 4);
  v.XAF_values_valid = true;
  v.hsb = processor.U8();
  v.sbv = processor.U8();
  v.bsb = processor.U8();
  v.ssb = processor.U8();
  return v;
}

const uint8_t TInterrogationPacket_Zel::iterrogation[] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  //
    'Z',  'a',  'r',  'v',  'e',  'l',  'i',  'n',   //
    'Z',  'a',  'r',  'v',  'e',  'l',  'i',  'n',
};

void TInterrogationPacket_Zel::Send(TComPort port) {
  // Purging first drops bytes left over from earlier traffic, so they cannot mix with the reply to
  // this interrogation.
  port.Purge();
  port.Write(iterrogation, iterrogationSize);
}
