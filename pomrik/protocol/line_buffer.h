// Splits a byte stream into lines: each ends at a line feed (a carriage
// return before it goes too) and may hold at most `maxLength` bytes. A line
// that grows past the limit is not kept: the stream is then of no more use.
#pragma once

#include <cstddef>
#include <string>

class TLineBuffer {
 public:
  enum TNext { NO_LINE, LINE, TOO_LONG };

  explicit TLineBuffer(size_t maxLength) : maxLength(maxLength) {}

  void Append(const char* bytes, size_t count);
  // The next whole line into `line`; TOO_LONG from the first line past the
  // limit on, for good.
  TNext Next(std::string& line);
  // At the end of the stream: the bytes after the last line feed as a last
  // line; false when there are none (or the stream was too long).
  bool TakeRest(std::string& line);
  // Bytes received and not yet taken as lines.
  size_t Buffered() const { return data.size() - start; }
  size_t MaxLength() const { return maxLength; }

 private:
  const size_t maxLength;
  std::string data;
  size_t start = 0;    // where the next line begins
  size_t scanned = 0;  // bytes from `start` known to hold no line feed
  bool tooLong = false;
};
