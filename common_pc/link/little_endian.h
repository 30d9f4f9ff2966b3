// Little-endian fields of device records and command payloads.
//
// Device records are byte blocks whose multi-byte fields are little-endian.
// TLittleEndianWriter places u8/u16/u32 values at offsets of a caller's buffer;
// TLittleEndianReader takes them back. Both check every access against the
// buffer's size: a writer ignores a field that does not fit, a reader returns
// zero for it, and both remember that it happened (ok() turns false), so a
// short or foreign block never reads or writes outside its buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace little_endian {

inline uint16_t GetU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline void PutU16(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value & 0xFF);
  p[1] = static_cast<uint8_t>(value >> 8);
}

inline void PutU32(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value & 0xFF);
  p[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
  p[2] = static_cast<uint8_t>((value >> 16) & 0xFF);
  p[3] = static_cast<uint8_t>(value >> 24);
}

}  // namespace little_endian

// Reads fields of a byte block, at given offsets or one after another.
class TLittleEndianReader {
 public:
  TLittleEndianReader(const uint8_t* block, size_t blockSize)
      : data(block), size(block != nullptr ? blockSize : 0) {}

  // Fields at a given offset; zero when the field lies outside the block.
  uint8_t U8At(size_t offset) const { return Fits(offset, 1) ? data[offset] : Fail<uint8_t>(); }
  uint16_t U16At(size_t offset) const {
    return Fits(offset, 2) ? little_endian::GetU16(data + offset) : Fail<uint16_t>();
  }
  uint32_t U32At(size_t offset) const {
    return Fits(offset, 4) ? little_endian::GetU32(data + offset) : Fail<uint32_t>();
  }
  // Copies count bytes (e.g. a fixed-width text); fills the target with zeros when they do not fit.
  bool BytesAt(size_t offset, void* target, size_t count) const {
    if (!Fits(offset, count)) {
      if (target != nullptr && count > 0) std::memset(target, 0, count);
      failed = true;
      return false;
    }
    if (target != nullptr && count > 0) std::memcpy(target, data + offset, count);
    return true;
  }

  // Fields one after another from the current position.
  uint8_t U8() { return Advance(U8At(position), 1); }
  uint16_t U16() { return Advance(U16At(position), 2); }
  uint32_t U32() { return Advance(U32At(position), 4); }
  bool Bytes(void* target, size_t count) {
    const bool fits = BytesAt(position, target, count);
    position += count;
    return fits;
  }
  void Skip(size_t count) { position += count; }
  void Seek(size_t offset) { position = offset; }

  size_t Position() const { return position; }
  size_t Size() const { return size; }
  // False once any field lay outside the block.
  bool ok() const { return !failed; }

 private:
  bool Fits(size_t offset, size_t count) const { return offset <= size && count <= size - offset; }
  template <typename T>
  T Fail() const {
    failed = true;
    return 0;
  }
  template <typename T>
  T Advance(T value, size_t count) {
    position += count;
    return value;
  }

  const uint8_t* data;
  size_t size;
  size_t position = 0;
  mutable bool failed = false;
};

// Writes fields into a caller's byte block, at given offsets or one after another.
class TLittleEndianWriter {
 public:
  TLittleEndianWriter(uint8_t* block, size_t blockSize)
      : data(block), size(block != nullptr ? blockSize : 0) {}

  void U8At(size_t offset, uint8_t value) {
    if (Fits(offset, 1)) data[offset] = value;
  }
  void U16At(size_t offset, uint16_t value) {
    if (Fits(offset, 2)) little_endian::PutU16(data + offset, value);
  }
  void U32At(size_t offset, uint32_t value) {
    if (Fits(offset, 4)) little_endian::PutU32(data + offset, value);
  }
  void BytesAt(size_t offset, const void* source, size_t count) {
    if (source != nullptr && Fits(offset, count) && count > 0)
      std::memcpy(data + offset, source, count);
  }

  void U8(uint8_t value) {
    U8At(position, value);
    position += 1;
  }
  void U16(uint16_t value) {
    U16At(position, value);
    position += 2;
  }
  void U32(uint32_t value) {
    U32At(position, value);
    position += 4;
  }
  void Bytes(const void* source, size_t count) {
    BytesAt(position, source, count);
    position += count;
  }
  void Skip(size_t count) { position += count; }
  void Seek(size_t offset) { position = offset; }

  size_t Position() const { return position; }
  size_t Size() const { return size; }
  // False once any field did not fit the block (that field was not written).
  bool ok() const { return !failed; }

 private:
  bool Fits(size_t offset, size_t count) {
    if (offset <= size && count <= size - offset) return true;
    failed = true;
    return false;
  }

  uint8_t* data;
  size_t size;
  size_t position = 0;
  bool failed = false;
};
