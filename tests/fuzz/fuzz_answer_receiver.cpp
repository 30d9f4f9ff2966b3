// Arbitrary byte streams into the answer receiver and the version decoders.
#include <cstddef>
#include <cstdint>

#include "Nxx_commands.h"

namespace {

class MemorySource : public TByteSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : data(data), size(size) {}
  bool NextByte(uint8_t& byte) override {
    if (position >= size) return false;
    byte = data[position++];
    return true;
  }

 private:
  const uint8_t* data;
  size_t size;
  size_t position = 0;
};

template <typename Answer>
void Feed(Answer& answer, const uint8_t* data, size_t size) {
  // One source serves all four tries, so each answer starts where the previous one stopped
  // reading; once the bytes run out, the later tries meet an empty source.
  MemorySource source(data, size);
  // Several answers may follow each other in one stream.
  for (int i = 0; i < 4; ++i) {
    // The version is decoded only from an answer that was received whole.
    if (answer.Receive(source)) answer.GetVersion();
    answer.ReceiveErrorMsg();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TGetVerAnswer application;
  Feed(application, data, size);
  TCblGetVerAnswer bootloader;
  Feed(bootloader, data, size);
  TReadConfAnswer configuration(200);
  // A fresh source, so the configuration answer reads the input from its first byte.
  MemorySource source(data, size);
  if (configuration.Receive(source)) {
    // Index 199 is the last byte of the 200-byte answer; volatile keeps the read from being
    // dropped.
    volatile uint8_t last = configuration.ConfigBytes()[199];
    (void)last;
  }
  return 0;
}
