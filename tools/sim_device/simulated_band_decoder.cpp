#include "simulated_band_decoder.h"

#include "Nxx_commands.h"
#include "Nxx_const.h"

namespace {

// The factory band plan in Hz, band index order (160 m ... 6 m, then 60 m).
struct FactoryBand {
  uint32_t low;
  uint32_t high;
  uint32_t split;
};

constexpr int BAND_COUNT = 11;
constexpr FactoryBand FACTORY_BANDS[BAND_COUNT] = {
    {1800000, 2000000, 1850000},    {3500000, 4000000, 3600000},
    {7000000, 7300000, 7150000},    {10100000, 10150000, 10140000},
    {14000000, 14350000, 14150000}, {18068000, 18168000, 18110000},
    {21000000, 21450000, 21200000}, {24890000, 24990000, 24930000},
    {28000000, 29700000, 28300000}, {50000000, 54000000, 50100000},
    {5330000, 5404000, 5367000},
};

// Output n + 1 is bit n; 60 m shares output 10 with 6 m.
uint16_t FactoryOutputs(int band) { return static_cast<uint16_t>(1u << (band < 10 ? band : 9)); }

// Writes little-endian values one after the other, as the firmware lays out its record.
class BlockWriter {
 public:
  explicit BlockWriter(std::vector<uint8_t>& block) : block(block) {}
  void Byte(uint8_t value) { block.push_back(value); }
  void Word(uint16_t value) {
    Byte(static_cast<uint8_t>(value));
    Byte(static_cast<uint8_t>(value >> 8));
  }
  void Long(uint32_t value) {
    Word(static_cast<uint16_t>(value));
    Word(static_cast<uint16_t>(value >> 16));
  }

 private:
  std::vector<uint8_t>& block;
};

}  // namespace

SimulatedBandDecoder::SimulatedBandDecoder(bool start) : SimulatedDevice(false) {
  SetVersion(SimVersionOfProduct(PT_ZEL));
  SetConfigSize(CONFIG_SIZE);
  SetConfig(0, DefaultConfigBlock());
  if (start) Start();
}

SimulatedBandDecoder::~SimulatedBandDecoder() { Stop(); }

std::vector<uint8_t> SimulatedBandDecoder::DefaultConfigBlock() {
  std::vector<uint8_t> block;
  block.reserve(CONFIG_SIZE);
  BlockWriter w(block);
  w.Byte(0);     // 0: CAT baud rate
  w.Byte(0);     // 1: CAT protocol
  w.Byte(0);     // 2: CI-V address
  w.Byte(3);     // 3: rig interface
  w.Byte(0x05);  // 4: 4-bit band data, CW/PTT from COM
  w.Byte(0);     // 5: reserved
  w.Word(0);     // 6: split mask
  for (int b = 0; b < 10; ++b) {  // 8: boundaries of 160 m to 6 m
    w.Long(FACTORY_BANDS[b].low);
    w.Long(FACTORY_BANDS[b].high);
  }
  for (int b = 0; b < 10; ++b) w.Long(FACTORY_BANDS[b].split);  // 88
  for (int b = 0; b < 10; ++b) {                                // 128: sub-vectors 0 and 1
    w.Word(FactoryOutputs(b));
    w.Word(FactoryOutputs(b));
  }
  w.Byte(255);   // 168: rig type "PC or band data"
  w.Byte(1);     // 169: antenna switch type
  w.Byte(0x03);  // 170: default band plan, one output active only
  w.Byte(4);     // 171: full rig interface RS232
  w.Byte(0);     // 172: IC-PW1 baud rate
  w.Byte(0);     // 173: IC-PW1 address
  w.Word(0);     // 174: external switch split mask
  w.Byte(0);     // 176: multifunction output mode
  w.Byte(0);     // 177: change pulse length
  w.Byte(0);     // 178: change pulse mode
  w.Byte(0);     // 179: second flags
  w.Long(FACTORY_BANDS[10].low);  // 180: 60 m, added after the first ten bands
  w.Long(FACTORY_BANDS[10].high);
  w.Long(FACTORY_BANDS[10].split);
  w.Word(FactoryOutputs(10));
  w.Word(FactoryOutputs(10));
  w.Byte(0);   // 196: protection group size
  w.Byte(26);  // 197: hot switch protection time, ms
  for (int b = 0; b < BAND_COUNT; ++b) {  // 198: sub-vectors 2 and 3
    w.Word(FactoryOutputs(b));
    w.Word(FactoryOutputs(b));
  }
  return block;
}

void SimulatedBandDecoder::SetAnswersEndOfRead(bool on) { answersEndOfRead = on; }

bool SimulatedBandDecoder::AnswersEndOfRead() const { return answersEndOfRead; }

std::optional<SimAnswer> SimulatedBandDecoder::HandleApplicationCommand(const SimFrame& frame) {
  if (frame.command == END_OF_PC2CPU && !answersEndOfRead) return std::nullopt;
  return SimulatedDevice::HandleApplicationCommand(frame);
}
