// The fuzz targets' seed inputs: valid frames of every answer, firmware files
// with every block type, configuration blocks and files of every stack type
// and of several band decoder set-ups, settings texts with every typed
// value, and control socket requests of every command. Each seed is checked
// to pass the early checks of its target, so the fuzzing starts from the deep
// paths.
//
//   make_fuzz_seeds write <corpus folder>   writes <folder>/<target>/<seed>
//   make_fuzz_seeds check <corpus folder>   fails unless the folder holds
//                                           exactly these seeds, byte for byte
#include <unistd.h>

#include <wx/file.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Nxx_commands.h"
#include "Nxx_const.h"
#include "Nxx_firmware.h"
#include "Qdr_device.h"
#include "Zel_device.h"
#include "fuzz_support.h"
#include "memory_byte_source.h"
#include "service_request.h"
#include "settings_text.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// target -> seed name -> bytes
using Corpus = std::map<std::string, std::map<std::string, Bytes>>;

void Require(bool condition, const std::string& seed, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "seed %s: %s\n", seed.c_str(), what);
  std::exit(2);
}

Bytes Utf8(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return Bytes(utf8.data(), utf8.data() + utf8.length());
}

void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// ------------------------------------------------------------ answer frames

Bytes Frame(uint8_t command, const Bytes& payload) {
  TQueryPacket packet(command, static_cast<uint8_t>(payload.size()));
  if (!payload.empty()) std::memcpy(packet.Payload(), payload.data(), payload.size());
  uint8_t out[1 + 2 * TPacket::BUFFER_SIZE];
  const uint32_t count = packet.Encode(out);
  return Bytes(out, out + count);
}

// A version record: bootloader 1.3, product, hardware and mechanical 1,
// the serial number, application 3.5 of the same product.
Bytes VersionRecord(uint8_t product, uint16_t serial) {
  return {3, 1, product, 1, 1, static_cast<uint8_t>(serial & 0xFF), static_cast<uint8_t>(serial >> 8),
          0, product, 1, 1, 5, 3};
}

template <class Answer>
Answer Received(const Bytes& bytes) {
  MemoryByteSource source(bytes);
  Answer answer;
  answer.Receive(source);
  return answer;
}

// The refusal frames of `codes` one after another, each checked to be taken
// as a refusal by `Answer`.
template <class Answer>
Bytes Refusals(std::initializer_list<uint8_t> codes, const std::string& seed) {
  Bytes refusals;
  for (uint8_t code : codes) {
    const Bytes frame = Frame(code, {});
    const Answer answer = Received<Answer>(frame);
    Require(answer.FrameReceived() && answer.receiveError != RX_OK, seed, "refusal not recognised");
    Append(refusals, frame);
  }
  return refusals;
}

void AddAnswerSeeds(Corpus& corpus) {
  auto& seeds = corpus["fuzz_answer_receiver"];

  const Bytes getVer = Frame(GET_VER_ANSWER, VersionRecord(PT_QDR, 0x1234));
  Require(Received<TGetVerAnswer>(getVer).GetVersion().serial_number == 0x1234, "get_ver",
          "version answer not taken");
  seeds["get_ver_answer"] = getVer;

  // Every 0xEE of the frame doubled on the wire.
  const Bytes escaped = Frame(GET_VER_ANSWER, VersionRecord(PT_ZEL, 0xEEEE));
  Require(Received<TGetVerAnswer>(escaped).GetVersion().serial_number == 0xEEEE, "escaped",
          "doubled prefix bytes not taken");
  seeds["get_ver_answer_escaped"] = escaped;

  Bytes bootloader = VersionRecord(PT_QDR, 0x0042);
  Append(bootloader, {0x01, 0x00, 0x00, 0x01});  // processor fuse bytes
  const Bytes cblGetVer = Frame(CBL_GET_VER_ANSWER, bootloader);
  Require(Received<TCblGetVerAnswer>(cblGetVer).GetVersion().XAF_values_valid &&
              Received<TCblGetVerAnswer>(cblGetVer).receiveError == RX_OK,
          "cbl_get_ver", "bootloader version answer not taken");
  seeds["cbl_get_ver_answer"] = cblGetVer;

  // A configuration answer: the EEPROM address, then a stack switch block.
  TWriteConfQuery_Qdr block = TProtocol_Qdr::BuildWriteConfQuery(TConfiguration_Qdr());
  Bytes readConf = {0x00, 0x00};
  readConf.insert(readConf.end(), block.ConfigBytes(),
                  block.ConfigBytes() + TReadConfQuery_Qdr::CFG_SIZE);
  const Bytes readConfFrame = Frame(READ_CONF_ANSWER, readConf);
  {
    MemoryByteSource source(readConfFrame);
    TReadConfAnswer answer(TReadConfQuery_Qdr::CFG_SIZE);
    Require(answer.Receive(source), "read_conf", "configuration answer not taken");
  }
  seeds["read_conf_answer"] = readConfFrame;

  // The refusals of the application and of the bootloader, one after another.
  seeds["application_errors"] =
      Refusals<TGetVerAnswer>({CHECKSUM_ER, UNDEF_COM, WRITE_VERIF_FAULT}, "application_errors");
  seeds["bootloader_errors"] = Refusals<TCblGetVerAnswer>(
      {CBL_LOW_SECUR, CBL_WRONG_LENGTH, CBL_WR_FAULT, CBL_WR_VERIF_FAULT, CBL_WR_NOT_AUTH,
       CBL_UNDEF_COM, CBL_CHECKSUM_ER, CBL_WR_PROT_AREA},
      "bootloader_errors");

  // Several answers in one stream, as the target reads them.
  Bytes stream = getVer;
  Append(stream, cblGetVer);
  Append(stream, readConfFrame);
  seeds["answer_stream"] = stream;
}

// ----------------------------------------------------------- firmware files

// Writes the bytes to a scratch file and reads them as the upgrade would.
int32_t DataBlocksOf(const Bytes& bytes, const std::string& seed) {
  char path[] = "/tmp/fuzz-seed-firmware-XXXXXX";
  const int fd = mkstemp(path);
  Require(fd >= 0, seed, "no scratch file");
  close(fd);
  {
    wxFile out(path, wxFile::write);
    Require(out.IsOpened() && out.Write(bytes.data(), bytes.size()) == bytes.size(), seed,
            "scratch file not written");
  }
  TFirmwareFile file(path);
  const bool valid = file.Open() && file.TestFormat();
  const int32_t count = valid ? file.GetNumberOfDataBlocks() : -1;
  file.Close();
  std::remove(path);
  Require(valid, seed, "firmware file refused");
  return count;
}

TFirmwareFlashDataBlock FlashBlock(uint16_t address) {
  TFirmwareFlashDataBlock block;
  block.swappedSeed()[0] = 0x5A;
  block.swappedSeed()[1] = 0xC3;
  block.swappedAddress()[0] = static_cast<uint8_t>(address >> 8);
  block.swappedAddress()[1] = static_cast<uint8_t>(address & 0xFF);
  for (int i = 0; i < TFirmwareFlashDataBlock::DATA_SIZE; ++i)
    block.data()[i] = static_cast<uint8_t>(i * 7 + address);
  block.swappedAuthorization()[0] = 0x12;
  block.swappedAuthorization()[1] = 0x34;
  return block;
}

TFirmwareEepromDataBlock EepromBlock() {
  TFirmwareEepromDataBlock block(2 + 16);
  block.swappedAddress()[0] = 0x00;
  block.swappedAddress()[1] = 0x10;
  for (int i = 0; i < 16; ++i) block.data()[i] = static_cast<uint8_t>(0xF0 - i);
  return block;
}

void AddFirmwareSeeds(Corpus& corpus) {
  auto& seeds = corpus["fuzz_firmware_file"];
  const TFirmwareVerSpecBlock version(PT_QDR, 1, 1, 5, 3);
  const TFirmwareCommentBlock comment("Stack switch controller firmware 3.05");
  const TFirmwareFlashDataBlock flash = FlashBlock(0x0100);
  const TFirmwareEepromDataBlock eeprom = EepromBlock();

  const std::vector<std::pair<std::string, std::vector<const TFirmwareFileBlock*>>> files = {
      {"version_block.cbl", {&version}},
      {"comment_block.cbl", {&comment}},
      {"flash_block.cbl", {&flash}},
      {"eeprom_block.cbl", {&eeprom}},
  };
  for (const auto& [name, blocks] : files) {
    Bytes bytes;
    int32_t data = 0;
    for (const TFirmwareFileBlock* block : blocks) {
      Append(bytes, block->Bytes());
      if (block->IsDataBlock()) ++data;
    }
    Require(DataBlocksOf(bytes, name) == data, name, "wrong count of data blocks");
    seeds[name] = bytes;
  }

  // A whole firmware: comment, version, flash pages, then the EEPROM.
  Bytes whole = comment.Bytes();
  Append(whole, version.Bytes());
  Append(whole, FlashBlock(0x0000).Bytes());
  Append(whole, FlashBlock(0x0080).Bytes());
  Append(whole, eeprom.Bytes());
  Require(DataBlocksOf(whole, "whole") == 3, "whole", "wrong count of data blocks");
  seeds["whole_firmware.cbl"] = whole;
}

// --------------------------------------------------------- record file texts

// Appends a NUL and one or two bytes, so that the input's hash picks the file
// path of its target (or keeps the input off it when `parsed` is false). After
// a file text the NUL ends the text; a tail this short drives no setter.
Bytes Salted(Bytes input, bool parsed, const std::string& seed) {
  using namespace fuzz_support;
  input.push_back(0);
  for (int length = 1; length <= 2; ++length) {
    for (uint32_t value = 0; value < (1u << (8 * length)); ++value) {
      Bytes tried = input;
      for (int i = 0; i < length; ++i) tried.push_back(static_cast<uint8_t>(value >> (8 * i)));
      if (Sampled(InputHash(tried.data(), tried.size()), FILE_TEXT_LANE, FILE_TEXT_ONE_IN) ==
          parsed)
        return tried;
    }
  }
  Require(false, seed, "no tail gives the wanted hash");
  return input;
}

// ----------------------------------------------------------- stack switch

void AddStackSwitchSeeds(Corpus& corpus) {
  auto& seeds = corpus["fuzz_qdr_block"];
  for (const TStackTypeItem* row = TConstants_Qdr::STACK_TYPE_LIST; row->caption; ++row) {
    TConfiguration_Qdr c;
    c.SetStackType(row->stack_type);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%02u", static_cast<unsigned>(row->stack_type));

    // Mode 0: the block as the device sends it, then four setter calls.
    const std::string blockName = std::string("block_stack_type_") + suffix;
    TWriteConfQuery_Qdr query = TProtocol_Qdr::BuildWriteConfQuery(c);
    Bytes block = {0x00};
    block.insert(block.end(), query.ConfigBytes(), query.ConfigBytes() + TReadConfQuery_Qdr::CFG_SIZE);
    {
      TReadConfAnswer_Qdr answer;
      answer.command = READ_CONF_ANSWER;
      answer.length = TReadConfQuery_Qdr::CFG_SIZE + 2;
      std::memcpy(answer.buffer + 4, query.ConfigBytes(), TReadConfQuery_Qdr::CFG_SIZE);
      TConfiguration_Qdr decoded;
      Require(TProtocol_Qdr::DecodeCfgAnswer(answer, &decoded).empty() &&
                  decoded.GetStackType() == row->stack_type,
              blockName, "block refused");
    }
    // Memory 1 receives on antenna 1, memory 2 splits T/R, the antennas all
    // enabled, memory 3's AUX set: op, index + 1, value, flag.
    Append(block, {0, 1, 0x01, 0, 3, 2, 0, 1, 6, 0, row->possible_antennas, 0, 2, 3, 0x01, 0});
    seeds[blockName] = block;

    // Mode 1: the configuration file of the same record.
    const std::string fileName = std::string("file_stack_type_") + suffix;
    const wxString text = settings_text::SavedText(c);
    Require(settings_text::LoadedFrom<TConfiguration_Qdr>(text).GetStackType() == row->stack_type,
            fileName, "file text does not load back");
    Bytes file = {0x01};
    Append(file, Utf8(text));
    seeds[fileName] = Salted(file, true, fileName);
  }
}

// ------------------------------------------------------------ band decoder

struct TZelSetUp {
  const char* name;
  void (*apply)(TConfiguration_Zel&);
};

// Set-ups that reach different parts of the record: rigs with and without a
// CAT link, an antenna switch, bands split in every way.
const TZelSetUp ZEL_SET_UPS[] = {
    {"default", [](TConfiguration_Zel&) {}},
    {"band_data_input", [](TConfiguration_Zel& c) { c.SetRigType(255); }},
    {"cat_rig_a", [](TConfiguration_Zel& c) { c.SetRigType(TConstants_Zel::RIG_TYPE_LIST[1].rig_type); }},
    {"cat_rig_b", [](TConfiguration_Zel& c) { c.SetRigType(TConstants_Zel::RIG_TYPE_LIST[20].rig_type); }},
    {"cat_rig_c", [](TConfiguration_Zel& c) { c.SetRigType(TConstants_Zel::RIG_TYPE_LIST[45].rig_type); }},
    {"antenna_switch", [](TConfiguration_Zel& c) {
       c.SetAntenaSwitchType(TConstants_Zel::ANTENNA_SWITCH_LIST[1].switch_type);
       c.SetOnlyOneOutActive(true);
     }},
    {"split_bands", [](TConfiguration_Zel& c) {
       c.SetRigType(TConstants_Zel::RIG_TYPE_LIST[1].rig_type);
       c.SetAllowExternalSwitch(true);
       c.SetBandSplitKind(1, BAND_SPLIT_BY_FREQUENCY);
       c.SetSplitFrequency(1, 3600000);
       c.SetBandSplitKind(2, BAND_SPLIT_BY_EXTERNAL_SWITCH);
       c.SetBandSplitKind(4, BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC);
       c.SetOut(1, 1, 3, true);
     }},
};

void AddBandDecoderSeeds(Corpus& corpus) {
  auto& blocks = corpus["fuzz_zel_block"];
  auto& records = corpus["fuzz_zel_record"];
  constexpr size_t BLOCK_SIZE = TReadConfQuery_Zel::CFG_SIZE;
  for (const TZelSetUp& setUp : ZEL_SET_UPS) {
    TConfiguration_Zel c;
    setUp.apply(c);

    // An odd first byte: the whole block, which must come back unchanged.
    const std::string blockName = std::string("block_") + setUp.name;
    TWriteConfQuery_Zel query = TProtocol_Zel::BuildWriteConfQuery(c);
    Bytes block = {0x01};
    block.insert(block.end(), query.ConfigBytes(), query.ConfigBytes() + BLOCK_SIZE);
    {
      TReadConfAnswer_Zel answer(static_cast<uint8_t>(BLOCK_SIZE));
      answer.command = READ_CONF_ANSWER;
      answer.length = static_cast<uint8_t>(BLOCK_SIZE + 2);
      std::memcpy(answer.buffer + 4, query.ConfigBytes(), BLOCK_SIZE);
      TConfiguration_Zel decoded;
      TProtocol_Zel::DecodeCfgAnswer(answer, &decoded);
      TWriteConfQuery_Zel again = TProtocol_Zel::BuildWriteConfQuery(decoded);
      Require(std::memcmp(again.ConfigBytes(), query.ConfigBytes(), BLOCK_SIZE) == 0 &&
                  query.ConfigBytes()[ZEL_CFG_RESERVED] == 0,
              blockName, "block does not come back");
    }
    blocks[blockName] = block;

    // Lookup codes from the record, then its configuration file.
    const std::string fileName = std::string("file_") + setUp.name;
    const wxString text = settings_text::SavedText(c);
    Require(settings_text::LoadedFrom<TConfiguration_Zel>(text).SameFieldsAs(c), fileName,
            "file text does not load back");
    Bytes file = {c.GetCatBaudRate(), c.GetRigType(), c.GetCatProtocol(), 0, 0};
    Append(file, Utf8(text));
    records[fileName] = Salted(file, true, fileName);
  }

  // An answer shorter than the block: an even first byte is its length.
  TWriteConfQuery_Zel query = TProtocol_Zel::BuildWriteConfQuery(TConfiguration_Zel());
  Bytes shortAnswer = {100};
  shortAnswer.insert(shortAnswer.end(), query.ConfigBytes(), query.ConfigBytes() + 100);
  blocks["short_answer"] = shortAnswer;

  // Every setter once from a fresh record: op, index + 1, value, flag.
  Bytes setters = {1, 68, 2, 0x01, 0x03};
  for (uint8_t op = 0; op < 24; ++op)
    Append(setters, {op, static_cast<uint8_t>(1 + op % 11), static_cast<uint8_t>(op * 11), 1});
  // Not a file text: the tail keeps the hash off the file path.
  records["setters"] = Salted(setters, false, "setters");
}

// ---------------------------------------------------------- settings texts

// The lines of a settings text before its first group.
wxString RootGroup(const wxString& text) {
  const int group = text.Find("\n[");
  return group == wxNOT_FOUND ? text : text.Left(static_cast<size_t>(group) + 1);
}

void AddSettingsSeeds(Corpus& corpus) {
  auto& seeds = corpus["fuzz_settings_reads"];
  // The target reads the root group only: the groups of a whole file would
  // make every input several times slower and reach no more of the reads.
  seeds["stack_switch_root.ini"] = Utf8(RootGroup(settings_text::SavedText(TConfiguration_Qdr())));
  seeds["band_decoder_root.ini"] = Utf8(RootGroup(settings_text::SavedText(TConfiguration_Zel())));
  // Every typed form a root entry may be read in, and texts at their edges.
  seeds["typed_values.ini"] = Utf8(
      "dec8=200\n"
      "dec16=65535\n"
      "dec32=4294967295\n"
      "dec_wrapping=+99999999999\n"
      "dec_spaced= \t12\n"
      "hex8=A5\n"
      "hex16=beef\n"
      "hex32=DEADBEEF\n"
      "hex_array=00112233445566778899AABBCCDDEEFF\n"
      "hex_array_short=1\n"
      "hex_array_gaps=0G 1 zz\n"
      "empty=\n"
      "[group]\n"
      "nested=1\n");
  // As some Windows editors save a file: a UTF-8 byte-order mark first.
  seeds["byte_order_mark.ini"] = Utf8(wxString::FromUTF8("\xEF\xBB\xBF" "cat_baud_rate=F4\nhex16=beef\n"));
  for (const auto& [name, bytes] : seeds) {
    wxStringInputStream in(wxString::FromUTF8(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    wxFileConfig store(in);
    Require(store.GetNumberOfEntries(false) > 0, name, "no entries in the root group");
  }
}

// ------------------------------------------------------- control socket

// An input of the target: the size of its reads, then the bytes a client sends.
Bytes Stream(uint8_t readSize, const std::string& text) {
  Bytes input = {static_cast<uint8_t>(readSize - 1)};
  input.insert(input.end(), text.begin(), text.end());
  return input;
}

void AddServiceRequestSeeds(Corpus& corpus) {
  auto& seeds = corpus["fuzz_service_request"];
  const std::pair<const char*, std::string> taken[] = {
      {"ports", R"({"cmd":"ports","id":1})"},
      {"status", R"({"cmd":"status","port":"COM3","id":"s"})"},
      {"press", R"({"cmd":"press","port":"COM3","button":"ant2"})"},
      {"press_held", R"({"cmd":"press","port":"COM12","button":"aux","hold_ms":700,"id":[1,{"a":null}]})"},
      {"recall", R"({"cmd":"recall","port":"com3","memory":2})"},
      {"store", R"({"cmd":"store","port":"COM3","memory":4,"id":2.5})"},
      {"watch", R"({"cmd":"watch"})"},
      {"watch_port", R"({"cmd":"watch","port":"COM1","id":true})"},
      {"devices", R"({"cmd":"devices","id":"d"})"},
      {"assign", R"({"cmd":"assign","port":"COM3","path":"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0"})"},
      {"assign_forced", R"({"cmd":"assign","port":"com4","path":"/dev/pts/3","force":true,"id":9})"},
      {"unassign", R"({"cmd":"unassign","port":"COM3","force":false})"},
      {"enable", R"({"cmd":"enable","port":"COM3"})"},
      {"enable_kind", R"({"cmd":"enable","port":"COM11","kind":"none"})"},
      {"disable", R"({"cmd":"disable","port":"COM3","id":[3]})"},
  };
  std::string session;
  int inSession = 0;
  for (const auto& [name, line] : taken) {
    TServiceRequest request;
    std::string error;
    Require(TServiceRequest::Parse(line, request, error), name, "request refused");
    seeds[name] = Stream(255, line + "\n");
    // The target looks at four requests of an input.
    if (inSession++ < 4) session += line + "\r\n";
  }
  // Several requests read a few bytes at a time, and ones refused for each reason.
  seeds["session"] = Stream(7, session);
  seeds["refused_lines"] = Stream(255, "not json\n[1]\n{\"cmd\":5}\n{\"cmd\":\"reboot\"}\n");
  seeds["refused_fields"] = Stream(255, std::string("{\"cmd\":\"press\",\"port\":\"COM3\",\"button\":\"ant9\"}\n") +
                                            "{\"cmd\":\"recall\",\"port\":\"COM3\",\"memory\":0}\n" +
                                            "{\"cmd\":\"st\xC3\x28\"}\n" + std::string(40, '[') + "]]\n");
  seeds["refused_port_changes"] =
      Stream(255, std::string("{\"cmd\":\"enable\",\"port\":\"COM3\",\"kind\":\"rotator\"}\n") +
                      "{\"cmd\":\"assign\",\"port\":\"COM3\"}\n" +
                      "{\"cmd\":\"assign\",\"port\":\"COM3\",\"path\":\"/dev/x\",\"force\":1}\n" +
                      "{\"cmd\":\"disable\"}\n");
  seeds["too_long"] = Stream(64, R"({"cmd":"ports","id":")" + std::string(600, 'x') + "\"}\n{}\n");
}

// An input of pomrikctl's target: the request it sent (an index into the
// target's commands: ports, status, press, recall, store, watch, devices,
// assign, unassign, enable, disable), then the line that came back.
Bytes Reply(uint8_t request, const std::string& line) {
  Bytes input = {request};
  input.insert(input.end(), line.begin(), line.end());
  return input;
}

void AddCtlAnswerSeeds(Corpus& corpus) {
  auto& seeds = corpus["fuzz_ctl_answer"];
  const std::string port =
      R"({"port":"COM3","kind":"stack switch","enabled":true,"connected":true,"serial":258,"version":"2.01","message":""})";
  const std::string status =
      R"("port":"COM3","raw":"81000301049E0500","rx":{"antennas":[1,2],"bop":false},"tx":{"antennas":[1],"bop":true},)"
      R"("split":true,"aux":[1],"ptt":true,"lights":["yellow","red","green","red","red","off","green"],)"
      R"("text":"AUX(1)    TX: 1    RX: 1+2")";
  seeds["ports"] = Reply(0, R"({"id":1,"ok":true,"ports":[)" + port + "]}");
  seeds["status"] = Reply(1, R"({"ok":true,)" + status + "}");
  seeds["press"] = Reply(2, R"({"ok":true})");
  seeds["refused"] = Reply(3, R"({"ok":false,"error":"COM3 is not connected: \u0007Reading the status"})");
  seeds["watch_status"] = Reply(5, R"({"event":"status",)" + status + "}");
  seeds["watch_connected"] = Reply(5, R"({"event":"connected",)" + port.substr(1));
  seeds["nested"] = Reply(1, std::string(40, '[') + std::string(40, ']'));
  seeds["devices"] =
      Reply(6, R"j({"ok":true,"devices":[{"path":"/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0",)j"
               R"j("name":"pci-0000:00:14.0-usb-0:2:1.0-port0","device":"ttyUSB1","stable":false,"usb_socket":true,)j"
               R"j("caption":"pci-0000:00:14.0-usb-0:2:1.0-port0 (ttyUSB1, tied to the USB socket)"}],)j"
               R"j("ports":[{"port":"COM1","entry":"link","target":"/dev/pts/3","leads_to":"pts/3"}]})j");
  seeds["enable"] = Reply(9, R"({"ok":true})");
  seeds["watch_action"] = Reply(5, R"({"event":"pressed","port":"COM3","button":"aux","hold_ms":800,)"
                                   R"("origin":{"by":"client","pid":4242,"uid":1000,"user":"bob","program":"x"}})");
  for (const auto& [name, bytes] : seeds)
    Require(!bytes.empty() && bytes.size() < 16 * 1024, name, "not a line the target reads");
}

// ------------------------------------------------------------------ output

std::string SizeText(const Bytes& bytes) { return std::to_string(bytes.size()) + " bytes"; }

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Write(const Corpus& corpus, const fs::path& folder) {
  for (const auto& [target, seeds] : corpus) {
    fs::create_directories(folder / target);
    for (const auto& [name, bytes] : seeds) {
      std::ofstream out(folder / target / name, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        std::fprintf(stderr, "cannot write %s\n", (folder / target / name).c_str());
        return 1;
      }
    }
    std::printf("%s: %zu seeds\n", target.c_str(), seeds.size());
  }
  return 0;
}

int Check(const Corpus& corpus, const fs::path& folder) {
  int faults = 0;
  for (const auto& [target, seeds] : corpus) {
    std::set<std::string> present;
    if (fs::is_directory(folder / target))
      for (const auto& entry : fs::directory_iterator(folder / target))
        present.insert(entry.path().filename().string());
    for (const auto& [name, bytes] : seeds) {
      if (!present.count(name)) {
        std::fprintf(stderr, "%s/%s: missing\n", target.c_str(), name.c_str());
        ++faults;
      } else if (ReadFile(folder / target / name) != bytes) {
        std::fprintf(stderr, "%s/%s: differs from the generated seed (%s)\n", target.c_str(),
                     name.c_str(), SizeText(bytes).c_str());
        ++faults;
      }
      present.erase(name);
    }
    for (const std::string& extra : present) {
      std::fprintf(stderr, "%s/%s: not a generated seed\n", target.c_str(), extra.c_str());
      ++faults;
    }
    std::printf("%s: %zu seeds\n", target.c_str(), seeds.size());
  }
  if (faults)
    std::fprintf(stderr, "%d faults: run make_fuzz_seeds write <corpus folder> and commit\n", faults);
  return faults ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "write") != 0 && std::strcmp(argv[1], "check") != 0)) {
    std::fprintf(stderr, "usage: %s write|check <corpus folder>\n", argv[0]);
    return 2;
  }
  wxInitializer initializer;
  if (!initializer.IsOk()) return 2;
  wxLogNull quiet;
  Corpus corpus;
  AddAnswerSeeds(corpus);
  AddFirmwareSeeds(corpus);
  AddStackSwitchSeeds(corpus);
  AddBandDecoderSeeds(corpus);
  AddSettingsSeeds(corpus);
  AddServiceRequestSeeds(corpus);
  AddCtlAnswerSeeds(corpus);
  return std::strcmp(argv[1], "write") == 0 ? Write(corpus, argv[2]) : Check(corpus, argv[2]);
}
