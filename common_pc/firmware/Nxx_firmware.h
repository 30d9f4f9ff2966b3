// The firmware file (".cbl"): a headerless sequence of blocks, each a type
// byte, a length byte and that many content bytes. Flash and EEPROM blocks go
// to the bootloader as they stand; a version block names the product type and
// version of the firmware; comment blocks are free text.
#pragma once

#include <wx/file.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// The product type and version that a firmware file is built for, and the
// oldest hardware it runs on.
struct TNewVersion {
  TNewVersion(uint8_t appl_product_type = 0, uint8_t appl_min_hardware_version = 0,
              uint8_t appl_min_mechanical_version = 0, uint8_t appl_ver_minor = 0,
              uint8_t appl_ver_major = 0)
      : appl_product_type(appl_product_type),
        appl_min_hardware_version(appl_min_hardware_version),
        appl_min_mechanical_version(appl_min_mechanical_version),
        appl_ver_minor(appl_ver_minor),
        appl_ver_major(appl_ver_major) {}
  uint8_t appl_product_type;
  uint8_t appl_min_hardware_version;
  uint8_t appl_min_mechanical_version;
  uint8_t appl_ver_minor;
  uint8_t appl_ver_major;
};

enum TFirmwareFileBlockType : uint8_t {
  BT_UNDEFINED = 0,
  BT_FLASH_DATA = 1,
  BT_EEPROM_DATA = 2,
  BT_VER_SPEC = 3,
  BT_COMMENT = 32,
};

// One block as stored in the file. Bytes of `content` beyond `length` are zero.
class TFirmwareFileBlock {
 public:
  static constexpr int MAX_CONTENT = 255;

  TFirmwareFileBlock();
  virtual ~TFirmwareFileBlock() = default;

  // Reads the next block; false on any short read, leaving an undefined block.
  bool Read(wxFile& file);
  // False on any short write.
  bool Write(wxFile& file) const;
  // The block's bytes as they stand in the file.
  std::vector<uint8_t> Bytes() const;

  // The block may stand in a file: a known type with a length the type allows.
  bool IsValid() const;
  bool IsDataBlock() const { return type == BT_FLASH_DATA || type == BT_EEPROM_DATA; }

  uint8_t type;
  uint8_t length;
  uint8_t content[MAX_CONTENT];

 protected:
  void Clear();
};

// The 16-bit words are kept in the device's byte order; the PC only passes them on.
using TSwappedWord = uint8_t[2];

class TFirmwareFlashDataBlock : public virtual TFirmwareFileBlock {
 public:
  static constexpr int DATA_SIZE = 128;
  // Seed and address words, the data, the authorisation word.
  static constexpr int LENGTH = 2 + 2 + DATA_SIZE + 2;

  TFirmwareFlashDataBlock();

  TSwappedWord& swappedSeed() { return Word(0); }
  TSwappedWord& swappedAddress() { return Word(2); }
  uint8_t* data() { return content + 4; }
  TSwappedWord& swappedAuthorization() { return Word(4 + DATA_SIZE); }

 private:
  TSwappedWord& Word(int offset) { return *reinterpret_cast<TSwappedWord*>(content + offset); }
};

class TFirmwareEepromDataBlock : public virtual TFirmwareFileBlock {
 public:
  // The most the bootloader takes in one write: a frame's payload (the link
  // checks that its frames carry it).
  static constexpr int MAX_LENGTH = 252;

  // `contentLength` counts the address word and the data bytes.
  explicit TFirmwareEepromDataBlock(uint8_t contentLength = 2);

  TSwappedWord& swappedAddress() { return *reinterpret_cast<TSwappedWord*>(content); }
  uint8_t* data() { return content + 2; }
  int DataLength() const { return length < 2 ? 0 : length - 2; }
};

class TFirmwareVerSpecBlock : public virtual TFirmwareFileBlock {
 public:
  static constexpr int LENGTH = 5;

  TFirmwareVerSpecBlock(uint8_t appl_product_type = 0, uint8_t appl_min_hardware_version = 0,
                        uint8_t appl_min_mechanical_version = 0, uint8_t appl_ver_minor = 0,
                        uint8_t appl_ver_major = 0);
  explicit TFirmwareVerSpecBlock(const TNewVersion& version);

  uint8_t& appl_product_type() { return content[0]; }
  uint8_t& appl_min_hardware_version() { return content[1]; }
  uint8_t& appl_min_mechanical_version() { return content[2]; }
  uint8_t& appl_ver_minor() { return content[3]; }
  uint8_t& appl_ver_major() { return content[4]; }
  TNewVersion GetVersion() const;
};

class TFirmwareCommentBlock : public virtual TFirmwareFileBlock {
 public:
  // Keeps the first 255 characters; a character beyond Latin-1 is stored as '?'.
  explicit TFirmwareCommentBlock(const wxString& text = wxString());

  wxString GetText() const;
};

// A block read from a file, to be examined through the view its type calls for.
class TGeneralFirmwareBlock : public TFirmwareFlashDataBlock,
                              public TFirmwareEepromDataBlock,
                              public TFirmwareVerSpecBlock,
                              public TFirmwareCommentBlock {
 public:
  TGeneralFirmwareBlock();
};

class TFirmwareFile {
 public:
  explicit TFirmwareFile(const wxString& path);
  TFirmwareFile(const TFirmwareFile&) = delete;
  TFirmwareFile& operator=(const TFirmwareFile&) = delete;
  ~TFirmwareFile() { Close(); }

  // Opens for reading.
  bool Open();
  // Opens for writing, emptying the file or making a new one.
  bool Create();
  bool IsOpen() const { return file.IsOpened(); }
  bool Close();
  bool Reset();
  // The last block has been read. After a failed read, false means the file
  // ended inside a block.
  bool Eof() const;
  bool TestFormat();
  // -1 when the file cannot be opened or is badly formed.
  int32_t GetNumberOfDataBlocks();
  // A failed read leaves the position at the start of the broken block.
  bool ReadBlock(TFirmwareFileBlock& block);
  bool WriteBlock(const TFirmwareFileBlock& block);

  const wxString& GetFilename() const { return filename; }

 private:
  wxFile file;
  wxString filename;
  int32_t numberOfDataBlocks = -1;
};
