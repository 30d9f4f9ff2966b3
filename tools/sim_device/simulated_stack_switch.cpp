/*
 * Models a stack switch's front panel on top of the simulated device. A QDR_EVENT frame reaches
 * HandleApplicationCommand on the device thread and goes to ApplyEvent. ApplyEvent reads settings
 * and memories from the base device's configuration memory, changes the live status under
 * stateMutex and recomputes the lights with UpdateLights. Stores write back through SetConfig.
 * Config and SetConfig are called only while stateMutex is not held, so settings are read before
 * locking and stores happen after unlocking.
 */
#include "simulated_stack_switch.h"

#include <algorithm>
#include <cstring>

namespace {

// Memories 0 to 3; an event naming a memory at or above this count is ignored.
constexpr int MEMORY_COUNT = 4;
constexpr uint8_t TR_SPLIT = 0x80;
constexpr uint8_t BOP_ON = 0x10;
constexpr uint8_t FROM_BOP_ENTRY = 0x20;
constexpr uint8_t EIGHT_WAY_SWITCH = QUENDA_R8_ANTENNA_SWITCH;
constexpr uint8_t BOP_WITH_ENTRY = TARNIS_STACK_PAIRER_VELKO;

// On the eight-way switch every bit of a combination is an antenna.
uint8_t FlagBits(uint8_t stackType) {
  // The returned mask keeps the BOP bits of a combination when its antennas are replaced. Other
  // types give 0x30; the eight-way switch gives 0, so all eight bits count as antennas and BOP
  // events do nothing.
  return stackType == EIGHT_WAY_SWITCH ? 0 : BOP_ON | FROM_BOP_ENTRY;
}

// Panel colours 0 off, 1 red, 2 green, 3 yellow; light 3 swaps red and green.
uint8_t LightCode(bool inRx, bool inTx, bool swapped) {
  // Both RX and TX give green (2), RX only gives yellow (3), TX only gives red (1). With
  // `swapped`, XOR 3 turns 1 into 2 and 2 into 1, while off and yellow stay.
  uint8_t colour = inRx && inTx ? 2 : inRx ? 3 : inTx ? 1 : 0;
  if (swapped && (colour == 1 || colour == 2)) colour ^= 3;
  return colour;
}

}  // namespace

// ---------------------------------------------------------------- records

SimStackStatus SimStackStatus::FromBytes(const std::vector<uint8_t>& bytes) {
  SimStackStatus s;
  uint8_t b[SIZE] = {};
  // Short input is zero-padded and long input is cut to SIZE bytes, so FromBytes({1, 2}) gives aux
  // 1, bop_index 2 and zeros elsewhere.
  std::copy_n(bytes.begin(), std::min(bytes.size(), SIZE), b);
  s.aux = b[0];
  s.bop_index = b[1];
  s.rx = b[2];
  s.tx = b[3];
  s.flags = b[4];
  s.led_shadow = b[5];
  s.mix_shadow = b[6];
  s.out_shadow = b[7];
  return s;
}

std::vector<uint8_t> SimStackStatus::Bytes() const {
  // Same order as FromBytes, so FromBytes(s.Bytes()) == s; operator== compares through this.
  return {aux, bop_index, rx, tx, flags, led_shadow, mix_shadow, out_shadow};
}

bool SimStackEvent::operator==(const SimStackEvent& other) const {
  return id == other.id && std::memcmp(parameter, other.parameter, sizeof parameter) == 0;
}

// ---------------------------------------------------------------- device

SimulatedStackSwitch::SimulatedStackSwitch(bool start) : SimulatedDevice(false) {
  SetVersion(SimVersionOfProduct(PT_QDR));
  SetConfigSize(CONFIG_SIZE);
  SetConfig(0, DefaultConfigBlock());
  PowerUp();
  if (start) Start();
}

// Stop comes first so the device thread no longer calls the overrides while members are destroyed.
SimulatedStackSwitch::~SimulatedStackSwitch() { Stop(); }

std::vector<uint8_t> SimulatedStackSwitch::DefaultConfigBlock() {
  const TConfiguration_Qdr factorySettings;
  // The factory block is a default-constructed configuration record encoded through the protocol's
  // write query; its first CONFIG_SIZE bytes are taken.
  TWriteConfQuery_Qdr query = TProtocol_Qdr::BuildWriteConfQuery(factorySettings);
  return std::vector<uint8_t>(query.ConfigBytes(), query.ConfigBytes() + CONFIG_SIZE);
}

SimStackStatus SimulatedStackSwitch::Status() const {
  std::lock_guard<std::mutex> lock(stateMutex);
  return status;
}

void SimulatedStackSwitch::SetStatus(const SimStackStatus& newStatus) {
  std::lock_guard<std::mutex> lock(stateMutex);
  status = newStatus;
}

void SimulatedStackSwitch::SetPtt(bool on) {
  // Settings are read before locking, since Config takes the base device's lock.
  const Settings settings = StoredSettings();
  std::lock_guard<std::mutex> lock(stateMutex);
  // Only the PTT bit changes; UpdateLights then drives the relays and the BOP light from TX
  // instead of RX.
  status.flags = static_cast<uint8_t>(on ? status.flags | SimStackStatus::PTT
                                         : status.flags & ~SimStackStatus::PTT);
  UpdateLights(settings);
}

void SimulatedStackSwitch::PowerUp() {
  // The device keeps no selection over a restart: it starts with memory 1.
  const Settings settings = StoredSettings();
  const std::vector<uint8_t> first = StoredMemory(0);
  std::lock_guard<std::mutex> lock(stateMutex);
  // Everything is cleared, the PTT flag included, before memory 1 is recalled.
  status = SimStackStatus();
  SetRecalled(settings, first);
  UpdateLights(settings);
}

std::vector<SimStackEvent> SimulatedStackSwitch::Events() const {
  std::lock_guard<std::mutex> lock(stateMutex);
  return events;
}

size_t SimulatedStackSwitch::EventCount() const {
  std::lock_guard<std::mutex> lock(stateMutex);
  return events.size();
}

bool SimulatedStackSwitch::WaitForEvents(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(stateMutex);
  // Woken by the notify in HandleApplicationCommand; returns false on timeout and true at once for
  // a count already reached.
  return eventLogged.wait_for(lock, timeout, [&] { return events.size() >= count; });
}

void SimulatedStackSwitch::ClearEvents() {
  std::lock_guard<std::mutex> lock(stateMutex);
  events.clear();
}

std::optional<SimAnswer> SimulatedStackSwitch::HandleApplicationCommand(const SimFrame& frame) {
  switch (frame.command) {
    case QDR_GET_STATUS:
      return SimAnswer{QDR_GET_STATUS_ANSWER, Status().Bytes()};
    case QDR_EVENT: {
      // The payload must be the id plus exactly PARAMETER_COUNT parameters; anything else is
      // refused and neither applied nor logged.
      if (frame.payload.size() != 1 + TEvent_Qdr::PARAMETER_COUNT) return SimAnswer{UNDEF_COM, {}};
      SimStackEvent event;
      event.id = frame.payload[0];
      std::copy_n(frame.payload.begin() + 1, TEvent_Qdr::PARAMETER_COUNT, event.parameter);
      // The event is applied before it is logged, so a WaitForEvents caller already sees the new
      // status.
      ApplyEvent(event);
      {
        std::lock_guard<std::mutex> lock(stateMutex);
        events.push_back(event);
      }
      eventLogged.notify_all();
      return SimAnswer{QDR_EVENT_OK, {}};
    }
    case RESTART_APPL: {
      // The base answer is built first, then the status returns to its power-up state, so a
      // restart drops the current selection.
      std::optional<SimAnswer> answer = SimulatedDevice::HandleApplicationCommand(frame);
      PowerUp();
      return answer;
    }
    default:
      return SimulatedDevice::HandleApplicationCommand(frame);
  }
}

// ---------------------------------------------------------------- the model

SimulatedStackSwitch::Settings SimulatedStackSwitch::StoredSettings() const {
  // A shorter memory is padded with 0xFF (erased), so every fixed offset below stays in range.
  std::vector<uint8_t> block = Config();
  block.resize(CONFIG_SIZE, 0xFF);
  Settings s;
  s.stackType = block[CFG_STACK_TYPE];
  const uint8_t enabled = block[CFG_ENABLED_ANTENNAS];
  // Other types use only the low four bits: enabled 0xF3 gives 0x03.
  s.antennas = s.stackType == EIGHT_WAY_SWITCH ? enabled : enabled & 0x0F;
  // Vertical arrays switch directions, not antennas: all four are there.
  if (s.antennas == 0) s.antennas = 0x0F;
  // AUX antennas must also be enabled: aux feed 0x0B with antennas 0x03 gives 0x03.
  s.auxAntennas = block[CFG_AUX_FEED] & 0x0F & s.antennas;
  s.cfgFlags = block[CFG_FLAGS];
  // Clamped to the four entries bopList holds.
  s.bopListLength = std::min<uint8_t>(block[CFG_BOP_LIST_LENGTH], 4);
  std::copy_n(block.begin() + CFG_BOP_LIST, 4, s.bopList);
  return s;
}

std::vector<uint8_t> SimulatedStackSwitch::StoredMemory(int i) const {
  std::vector<uint8_t> block = Config();
  block.resize(CONFIG_SIZE, 0xFF);
  // Memory i lies at CFG_MEMORY + 4 * i; callers keep i within 0 to 3.
  const auto first = block.begin() + CFG_MEMORY + 4 * i;
  return std::vector<uint8_t>(first, first + 4);
}

void SimulatedStackSwitch::ApplyEvent(const SimStackEvent& event) {
  const Settings settings = StoredSettings();
  const uint8_t* p = event.parameter;
  const uint8_t flags = FlagBits(settings.stackType);

  if (event.id == EV_STORE) {
    if (p[0] >= MEMORY_COUNT) return;  // no such memory: nothing to do
    StoreInMemory(p[0], Status());
    return;
  }
  std::vector<uint8_t> recalled;
  // The memory is read before stateMutex is taken, for the same lock reason as the settings.
  if (event.id == EV_RETREIVE) {
    if (p[0] >= MEMORY_COUNT) return;
    recalled = StoredMemory(p[0]);
  }

  std::unique_lock<std::mutex> lock(stateMutex);
  // Split as it was before this event; the T/R cases use it for their toggle and the BOP cases for
  // which sides change.
  const bool split = (status.aux & TR_SPLIT) != 0;
  switch (event.id) {
    case EV_RETREIVE:
      SetRecalled(settings, recalled);
      break;
    case EV_SET_ANTENNAS:
      SelectAntennas(settings, p[0], p[1]);
      break;
    case EV_TOGGLE_ANTENNAS:
      // XOR toggles: rx 0x03 with p0 0x06 gives 0x05. SelectAntennas then masks to enabled
      // antennas and keeps the BOP bits.
      SelectAntennas(settings, static_cast<uint8_t>(status.rx ^ p[0]),
                     static_cast<uint8_t>(status.tx ^ p[0]));
      break;
    case EV_CANCEL_TR_SPLIT:
    case EV_SET_TR_SPLIT:
    case EV_TOGGLE_TR_SPLIT: {
      // Cancel gives off, set gives on and toggle flips the old state; a configuration without
      // TR_SPLIT_ENABLED forces off.
      bool on = event.id == EV_SET_TR_SPLIT || (event.id == EV_TOGGLE_TR_SPLIT && !split);
      if ((settings.cfgFlags & TR_SPLIT_ENABLED) == 0) on = false;
      status.aux = static_cast<uint8_t>(on ? status.aux | TR_SPLIT : status.aux & ~TR_SPLIT);
      if (!on) {
        // Without split the transmitter uses the receive combination.
        status.tx = status.rx;
        // The RX BOP choice is copied into the TX nibble: 0x?3 becomes 0x33.
        status.bop_index = static_cast<uint8_t>((status.bop_index & 0x0F) * 0x11);
      }
      break;
    }
    case EV_CANCEL_BOP:
    case EV_SET_BOP: {
      if (flags == 0) break;
      const bool on = event.id == EV_SET_BOP;
      auto set = [on](uint8_t& value) {
        // Switching on sets only BOP_ON; switching off also clears FROM_BOP_ENTRY. With split on,
        // switching on touches only RX.
        value = static_cast<uint8_t>(on ? value | BOP_ON : value & ~(BOP_ON | FROM_BOP_ENTRY));
      };
      set(status.rx);
      if (!split || !on) set(status.tx);
      break;
    }
    case EV_SET_NEXT_BOP:
      ApplyButtons(settings, BUTTON_BOP);
      break;
    case EV_CANCEL_AUX:
      status.aux &= TR_SPLIT;
      break;
    case EV_SET_AUX:
      // Only AUX antennas allowed by the configuration are kept; the split bit stays.
      status.aux = static_cast<uint8_t>((status.aux & TR_SPLIT) | (p[0] & settings.auxAntennas));
      break;
    case EV_SET_NEXT_AUX:
      ApplyButtons(settings, BUTTON_AUX);
      break;
    case EV_SET_STATUS:
      status.aux = static_cast<uint8_t>(p[0] & (TR_SPLIT | settings.auxAntennas));
      status.bop_index = p[1];
      // The bytes are taken as given apart from masking, with no check for an empty selection as
      // in SelectAntennas.
      status.rx = static_cast<uint8_t>((p[2] & flags) | (p[2] & settings.antennas));
      status.tx = static_cast<uint8_t>((p[3] & flags) | (p[3] & settings.antennas));
      break;
    case EV_BUTTON_EVENT:
      // For button events p1 holds the buttons pressed and p2 the antenna buttons held long.
      ApplyButtons(settings, p[1]);
      break;
    default:
      break;  // EV_NOP and ids this firmware does not know
  }
  UpdateLights(settings);
  if (event.id != EV_BUTTON_EVENT) return;

  // A long hold of an antenna button stores the selection into that memory.
  const uint8_t heldLong = p[2];
  if ((settings.cfgFlags & ALLOW_MEMORY_MODIFICATION) == 0) return;
  // A copy of the status is taken so the lock can be released before StoreInMemory calls
  // SetConfig.
  const SimStackStatus now = status;
  lock.unlock();
  for (int i = 0; i < MEMORY_COUNT; ++i) {
    if ((heldLong & (BUTTON_ANTENNA_1 >> i)) != 0) StoreInMemory(i, now);
  }
}

void SimulatedStackSwitch::StoreInMemory(int i, const SimStackStatus& selection) {
  // Only the four selection bytes are stored, in the layout StoredMemory and SetRecalled read;
  // flags and lights are not.
  SetConfig(static_cast<uint16_t>(CFG_MEMORY + 4 * i),
            {selection.aux, selection.bop_index, selection.rx, selection.tx});
}

void SimulatedStackSwitch::ApplyButtons(const Settings& settings, uint8_t pressed) {
  const bool split = (status.aux & TR_SPLIT) != 0;
  const uint8_t flags = FlagBits(settings.stackType);

  uint8_t buttons = 0;
  for (int i = 0; i < MEMORY_COUNT; ++i) {
    // Antenna button bits run downward from BUTTON_ANTENNA_1; each one maps to antenna bit i.
    if ((pressed & (BUTTON_ANTENNA_1 >> i)) != 0) buttons |= static_cast<uint8_t>(1u << i);
  }
  if (buttons != 0) {
    // Toggle mode adds and removes antennas; otherwise a button selects its antenna alone.
    const bool toggle = (settings.cfgFlags & TOGGLE_MODE) != 0;
    // Example rx 0x13 with the antenna 3 button (0x04): toggle gives 0x17, select gives (0x13 &
    // 0x30) | 0x04 = 0x14.
    const uint8_t rx = toggle ? static_cast<uint8_t>(status.rx ^ buttons)
                              : static_cast<uint8_t>((status.rx & flags) | buttons);
    SelectAntennas(settings, rx, split ? status.tx : rx);
  }

  if ((pressed & BUTTON_TR) != 0 && (settings.cfgFlags & TR_SPLIT_ENABLED) != 0) {
    // T/R is handled after the antenna buttons of the same event.
    status.aux ^= TR_SPLIT;
    if ((status.aux & TR_SPLIT) == 0) {
      status.tx = status.rx;
      status.bop_index = static_cast<uint8_t>((status.bop_index & 0x0F) * 0x11);
    }
  }

  if ((pressed & BUTTON_BOP) != 0 && flags != 0) {
    const bool splitNow = (status.aux & TR_SPLIT) != 0;
    if (settings.bopListLength == 0 || settings.stackType == TARNIS_STACK_LEADER ||
        settings.stackType == TARNIS_STACK_PAIRER) {
      // An independent BOP switch: on and off.
      status.rx ^= BOP_ON;
    } else {
      // Step through the BOP list; after the last entry the BOP is off again.
      const int next = ((status.bop_index & 0x0F) + 1) % (settings.bopListLength + 1);
      status.bop_index = static_cast<uint8_t>((status.bop_index & 0xF0) | next);
      if (next == 0) {
        status.rx &= static_cast<uint8_t>(~(BOP_ON | FROM_BOP_ENTRY));
        // If no antenna remains once the BOP entry is gone, every enabled antenna is selected.
        if ((status.rx & settings.antennas) == 0) status.rx |= settings.antennas;
      } else {
        const uint8_t entry = settings.bopList[next - 1];
        const uint8_t bopOn = settings.stackType == BOP_WITH_ENTRY ? BOP_ON : 0;
        // The entry replaces the whole RX combination; only BOP_WITH_ENTRY adds BOP_ON to it.
        status.rx = static_cast<uint8_t>(entry | bopOn);
      }
    }
    // splitNow is read after the T/R step, so pressing T/R and BOP together uses the new split
    // state.
    if (!splitNow) {
      status.tx = status.rx;
      status.bop_index = static_cast<uint8_t>((status.bop_index & 0x0F) * 0x11);
    }
  }

  if ((pressed & BUTTON_AUX) != 0) {
    // The next AUX antenna after the lowest one in use; after the last, none.
    const uint8_t current = status.aux & 0x0F;
    int from = 0;
    while (from < 4 && current != 0 && (current & (1u << from)) == 0) ++from;
    if (current != 0) ++from;
    uint8_t next = 0;
    for (int i = from; i < 4 && next == 0; ++i) {
      if ((settings.auxAntennas & (1u << i)) != 0) next = static_cast<uint8_t>(1u << i);
    }
    status.aux = static_cast<uint8_t>((status.aux & TR_SPLIT) | next);
  }
}

void SimulatedStackSwitch::SelectAntennas(const Settings& settings, uint8_t rx, uint8_t tx) {
  const uint8_t flags = FlagBits(settings.stackType);
  // BOP bits in the arguments are dropped; those already in the status are kept.
  const uint8_t newRx = rx & settings.antennas;
  const uint8_t newTx = tx & settings.antennas;
  // The relays never leave the radio without an antenna: an empty choice is ignored.
  if (newRx == 0) return;
  status.rx = static_cast<uint8_t>((status.rx & flags) | newRx);
  if ((status.aux & TR_SPLIT) == 0) {
    status.tx = status.rx;
  } else if (newTx != 0) {
    status.tx = static_cast<uint8_t>((status.tx & flags) | newTx);
  }
}

void SimulatedStackSwitch::SetRecalled(const Settings& settings,
                                       const std::vector<uint8_t>& memory) {
  // Split needs the function enabled; without it the memory's RX serves both.
  const bool split = (memory[0] & TR_SPLIT) != 0 && (settings.cfgFlags & TR_SPLIT_ENABLED) != 0;
  status.aux = static_cast<uint8_t>((split ? TR_SPLIT : 0) | (memory[0] & settings.auxAntennas));
  // Without split, the RX BOP choice fills both nibbles.
  status.bop_index = split ? memory[1] : static_cast<uint8_t>((memory[1] & 0x0F) * 0x11);
  status.rx = memory[2];
  status.tx = split ? memory[3] : memory[2];
}

void SimulatedStackSwitch::UpdateLights(const Settings& settings) {
  const uint8_t rx = status.rx;
  const uint8_t tx = status.tx;
  // On the eight-way switch light n shows antennas n+1 and n+5.
  const bool eightWay = settings.stackType == EIGHT_WAY_SWITCH;
  auto has = [eightWay](uint8_t combination, int i) {
    return ((combination >> i) & 1) != 0 || (eightWay && ((combination >> (i + 4)) & 1) != 0);
  };
  status.led_shadow = 0;
  for (int i = 0; i < 4; ++i) {
    const bool inRx = has(rx, i);
    const bool inTx = has(tx, i);
    // Example: rx = tx = 0x01 makes light 0 green, so led_shadow is 2 << 2 = 0x08.
    if (i < 3)
      status.led_shadow |= static_cast<uint8_t>(LightCode(inRx, inTx, false) << (2 + 2 * i));
    else
      status.led_shadow |= LightCode(inRx, inTx, true);
  }
  const bool ptt = (status.flags & SimStackStatus::PTT) != 0;
  // While PTT is on, the BOP light follows TX; otherwise it follows RX.
  const bool bop = !eightWay && ((ptt ? tx : rx) & BOP_ON) != 0;
  const bool aux = (status.aux & 0x0F) != 0;
  status.mix_shadow = static_cast<uint8_t>(((status.aux & TR_SPLIT) ? 0x01 : 0) |
                                           (bop ? 0x02 : 0) | (aux ? 0x04 : 0));
  // The relays of the antennas in use (eight on the eight-way switch), BOP, AUX and PTT.
  const uint8_t inUse = ptt ? tx : rx;
  // On the eight-way switch the whole combination drives the eight relays, with no BOP, AUX or PTT
  // bits.
  status.out_shadow = eightWay ? inUse
                               : static_cast<uint8_t>((inUse & 0x0F) | (bop ? 0x10 : 0) |
                                                      (aux ? 0x20 : 0) | (ptt ? 0x80 : 0));
}
