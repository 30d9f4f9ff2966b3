// A stack switch controller behind a pseudo-terminal: its 200-byte
// configuration memory, its live status and the operator events it acts on.
//
// The live status follows the events the way the front panel would: antenna
// buttons select or toggle antennas, T/R, BOP and AUX switch their functions,
// a memory recall copies the memory into the selection, a store copies the
// selection into the memory, and the lights show the result. Tests may also
// set the status outright. Every event is logged. Every public method is
// thread-safe.
//
// Parameters of the events the PC never sends, as this firmware reads them:
// EV_SET_ANTENNAS p0 RX antennas, p1 TX antennas (used while T/R split is on);
// EV_TOGGLE_ANTENNAS p0 antennas to toggle; EV_SET_AUX p0 AUX antennas;
// EV_SET_STATUS p0-p3 the AUX, BOP index, RX and TX bytes. Antennas that are
// not enabled are dropped, a choice without any antenna is ignored, and an
// unknown id or memory index is acknowledged and does nothing.
// EV_BUTTON_EVENT acts on the buttons pressed: an antenna button selects its
// antenna (toggles it in toggle mode), T/R toggles the split when it is
// allowed, BOP steps through the BOP list (or switches an independent BOP),
// AUX steps through the AUX antennas; an antenna button held long stores the
// selection into its memory when memory modification is allowed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Qdr_device.h"
#include "sim_device_factory.h"
#include "simulated_device.h"

// The eight status bytes in the order the device sends them.
struct SimStackStatus {
  uint8_t aux = 0;        // bits 0-3 antennas on the AUX output; bit 7 T/R split
  uint8_t bop_index = 0;  // bits 0-3 RX BOP choice; bits 4-7 TX BOP choice
  uint8_t rx = 0;         // antenna mask; bit 4 BOP on; bit 5 taken from a BOP entry
  uint8_t tx = 0;
  uint8_t flags = 0;       // bit 2 PTT
  uint8_t led_shadow = 0;  // lights 0-2 in bits 2-7, light 3 in bits 0-1
  uint8_t mix_shadow = 0;  // bit 0 T/R light, bit 1 BOP light, bit 2 AUX light
  uint8_t out_shadow = 0;  // relays: bits 0-3 antennas, 4 BOP, 5 AUX, 7 PTT

  static constexpr size_t SIZE = 8;
  static constexpr uint8_t PTT = 0x04;
  static SimStackStatus FromBytes(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> Bytes() const;
  bool operator==(const SimStackStatus& other) const { return Bytes() == other.Bytes(); }
  bool operator!=(const SimStackStatus& other) const { return !(*this == other); }
};

// One event as received: its id and four parameters.
struct SimStackEvent {
  uint8_t id = 0;
  uint8_t parameter[4] = {};

  bool operator==(const SimStackEvent& other) const;
  bool operator!=(const SimStackEvent& other) const { return !(*this == other); }
};

class SimulatedStackSwitch : public SimulatedDevice {
 public:
  static constexpr size_t CONFIG_SIZE = 200;

  // The default configuration block in memory, power-up status from memory 1.
  // Pass start = false to derive further: call Start() at the end of your
  // constructor and Stop() first in your destructor.
  explicit SimulatedStackSwitch(bool start = true);
  ~SimulatedStackSwitch() override;

  // The block a new configuration record encodes to (the factory settings).
  static std::vector<uint8_t> DefaultConfigBlock();

  // --- Live status ----------------------------------------------------------
  SimStackStatus Status() const;
  // Replaces the whole status as it is, lights included.
  void SetStatus(const SimStackStatus& status);
  void SetPtt(bool on);
  // Back to the power-up state of the stored configuration (also on restart).
  void PowerUp();

  // --- Event log --------------------------------------------------------------
  std::vector<SimStackEvent> Events() const;
  size_t EventCount() const;
  bool WaitForEvents(size_t count, std::chrono::milliseconds timeout) const;
  void ClearEvents();

 protected:
  std::optional<SimAnswer> HandleApplicationCommand(const SimFrame& frame) override;

 private:
  // What the events need to know of the stored configuration.
  struct Settings {
    uint8_t stackType = 0;
    uint8_t antennas = 0;     // antennas a combination may hold
    uint8_t auxAntennas = 0;  // antennas that may go to the AUX output
    uint8_t cfgFlags = 0;
    uint8_t bopListLength = 0;
    uint8_t bopList[4] = {};
  };

  Settings StoredSettings() const;
  // Memory i as its four bytes aux, BOP index, RX, TX.
  std::vector<uint8_t> StoredMemory(int i) const;
  void StoreInMemory(int i, const SimStackStatus& selection);
  void ApplyEvent(const SimStackEvent& event);
  // These four run with `stateMutex` held.
  void ApplyButtons(const Settings& settings, uint8_t pressed);
  void SelectAntennas(const Settings& settings, uint8_t rx, uint8_t tx);
  void SetRecalled(const Settings& settings, const std::vector<uint8_t>& memory);
  void UpdateLights(const Settings& settings);

  mutable std::mutex stateMutex;
  mutable std::condition_variable eventLogged;
  SimStackStatus status;
  std::vector<SimStackEvent> events;
};
