// make_firmware: writes a firmware file (".cbl") from a text description, to
// make files for tests and the simulated device.
//
//   make_firmware <description file, or - for standard input> <output file>
//
// The description is read line by line. Blank lines and lines starting with '#'
// are ignored. Numbers are decimal or 0x-prefixed hexadecimal, 0 to 255. Hex
// bytes are pairs of hex digits; spaces between pairs are optional
// ("0a0b 0c" is three bytes). Each other line is one of:
//
//   version <product type> <min hardware> <min mechanical> <minor> <major>
//       a version block
//   comment <text>
//       a comment block holding the rest of the line (its first 255 characters)
//   flash <hex bytes>
//       a flash block: exactly 134 bytes, seed (2), address (2), data (128),
//       authorisation (2), the words in the device's byte order
//   eeprom <hex bytes>
//       an EEPROM block: address (2) in the device's byte order, then the data
//   block <type> <hex bytes>
//       a block of any type code with up to 255 content bytes, valid or not
//   bytes <hex bytes>
//       raw bytes appended as they stand, e.g. to end a file inside a block
//
// Nothing is checked beyond what the line itself needs, so malformed files can
// be made on purpose.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Nxx_firmware.h"

namespace {

bool ParseNumber(const std::string& token, uint8_t& value) {
  if (token.empty()) return false;
  const bool hex = token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X');
  const std::string digits = hex ? token.substr(2) : token;
  if (!std::isxdigit(static_cast<unsigned char>(digits[0]))) return false;  // no sign, no blank
  char* end = nullptr;
  const unsigned long number = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
  if (*end != '\0' || number > 255) return false;
  value = static_cast<uint8_t>(number);
  return true;
}

bool ParseHexBytes(const std::string& text, std::vector<uint8_t>& bytes) {
  std::string digits;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    digits += c;
  }
  if (digits.size() % 2 != 0) return false;
  for (size_t i = 0; i < digits.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
  return true;
}

void Append(std::vector<uint8_t>& image, const TFirmwareFileBlock& block) {
  const std::vector<uint8_t> bytes = block.Bytes();
  image.insert(image.end(), bytes.begin(), bytes.end());
}

// Appends what one line describes; false with a reason when the line is wrong.
bool AddLine(const std::string& line, std::vector<uint8_t>& image, std::string& reason) {
  std::istringstream words(line);
  std::string keyword;
  words >> keyword;
  if (keyword.empty() || keyword[0] == '#') return true;
  std::string rest;
  std::getline(words, rest);

  if (keyword == "comment") {
    const size_t start = rest.find_first_not_of(" \t");
    const std::string text = start == std::string::npos ? std::string() : rest.substr(start);
    Append(image, TFirmwareCommentBlock(wxString::FromUTF8(text.c_str())));
    return true;
  }
  if (keyword == "version") {
    std::istringstream fields(rest);
    uint8_t values[5];
    std::string token;
    for (uint8_t& value : values) {
      if (!(fields >> token) || !ParseNumber(token, value)) {
        reason = "version needs five numbers 0 to 255";
        return false;
      }
    }
    if (fields >> token) {
      reason = "version takes five numbers";
      return false;
    }
    Append(image, TFirmwareVerSpecBlock(values[0], values[1], values[2], values[3], values[4]));
    return true;
  }
  TFirmwareFileBlock block;
  if (keyword == "eeprom") {
    block.type = BT_EEPROM_DATA;
  } else if (keyword == "flash") {
    block.type = BT_FLASH_DATA;
  } else if (keyword == "block") {
    std::istringstream fields(rest);
    std::string token;
    if (!(fields >> token) || !ParseNumber(token, block.type)) {
      reason = "block needs a type 0 to 255";
      return false;
    }
    rest.clear();
    std::getline(fields, rest);
  } else if (keyword != "bytes") {
    reason = "unknown keyword \"" + keyword + "\"";
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!ParseHexBytes(rest, bytes)) {
    reason = "bad hex bytes";
    return false;
  }
  if (keyword == "bytes") {
    image.insert(image.end(), bytes.begin(), bytes.end());
    return true;
  }
  if (keyword == "flash" && bytes.size() != static_cast<size_t>(TFirmwareFlashDataBlock::LENGTH)) {
    reason = "flash needs exactly 134 bytes";
    return false;
  }
  if (bytes.size() > static_cast<size_t>(TFirmwareFileBlock::MAX_CONTENT)) {
    reason = "a block holds at most 255 bytes";
    return false;
  }
  block.length = static_cast<uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), block.content);
  Append(image, block);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_firmware <description|-> <output.cbl>\n";
    return 2;
  }
  std::ifstream described;
  const std::string source = argv[1];
  if (source != "-") {
    described.open(source);
    if (!described) {
      std::cerr << "make_firmware: cannot read " << source << "\n";
      return 1;
    }
  }
  std::istream& input = source == "-" ? std::cin : described;

  std::vector<uint8_t> image;
  std::string line;
  for (int number = 1; std::getline(input, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string reason;
    if (!AddLine(line, image, reason)) {
      std::cerr << "make_firmware: " << source << ":" << number << ": " << reason << "\n";
      return 1;
    }
  }

  std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
  output.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  output.close();
  if (!output) {
    std::cerr << "make_firmware: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
