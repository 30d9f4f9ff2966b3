#include "line_buffer.h"

#include <cstring>

void TLineBuffer::Append(const char* bytes, size_t count) {
  if (tooLong || count == 0) return;
  // Taken lines go before the buffer grows, so it never holds much more than
  // one line and one read.
  if (start > 0 && start >= data.size() / 2) {
    data.erase(0, start);
    start = 0;
  }
  data.append(bytes, count);
}

TLineBuffer::TNext TLineBuffer::Next(std::string& line) {
  if (tooLong) return TOO_LONG;
  const size_t available = data.size() - start;
  const char* from = data.data() + start;
  const void* end = available > scanned ? std::memchr(from + scanned, '\n', available - scanned) : nullptr;
  if (end == nullptr) {
    scanned = available;
    // Room for the carriage return that may still come before the line feed.
    if (available > maxLength + 1) {
      tooLong = true;
      data.clear();
      start = scanned = 0;
      return TOO_LONG;
    }
    return NO_LINE;
  }
  size_t length = static_cast<size_t>(static_cast<const char*>(end) - from);
  const size_t next = start + length + 1;
  if (length > 0 && from[length - 1] == '\r') --length;
  if (length > maxLength) {
    tooLong = true;
    data.clear();
    start = scanned = 0;
    return TOO_LONG;
  }
  line.assign(from, length);
  start = next;
  scanned = 0;
  return LINE;
}

bool TLineBuffer::TakeRest(std::string& line) {
  if (tooLong || Buffered() == 0) return false;
  size_t length = Buffered();
  if (data[start + length - 1] == '\r') --length;
  if (length > maxLength) return false;
  line.assign(data, start, length);
  data.clear();
  start = scanned = 0;
  return true;
}
