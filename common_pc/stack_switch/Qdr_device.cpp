/*
 * Turns the stack switch controller's configuration, status and events into packets and back. A
 * configuration read fetches the whole 200-byte block from address 0, and DecodeCfgAnswer copies
 * it field by field into a TConfiguration_Qdr. A write builds the same block through
 * BuildWriteConfQuery. Both paths use EncodeAuxFeedByte and DecodeAuxFeedByte for the byte that
 * packs enabled AUX and main radio feed. Status polls shorten the port's read time-out for one
 * exchange, events go out unrepeated, and acceptUnknownStackTypes decides whether a block of an
 * unknown stack type is taken.
 */
#include "Qdr_device.h"

#include "wx_modification.h"

// ---------------------------------------------------------------- status

void TStatus_Qdr::SetFromBytes(const uint8_t* bytes) {
  // A null pointer leaves the fields as they are, so the pointer constructor then keeps its zero
  // defaults. The byte order here must stay the mirror of GetBytes.
  if (bytes == nullptr) return;
  status_aux = bytes[0];
  status_bop_index = bytes[1];
  status_rx = bytes[2];
  status_tx = bytes[3];
  status_flags = bytes[4];
  led_shadow = bytes[5];
  mix_shadow = bytes[6];
  out_shadow = bytes[7];
}

void TStatus_Qdr::GetBytes(uint8_t* bytes) const {
  if (bytes == nullptr) return;
  bytes[0] = status_aux;
  bytes[1] = status_bop_index;
  bytes[2] = status_rx;
  bytes[3] = status_tx;
  bytes[4] = status_flags;
  bytes[5] = led_shadow;
  bytes[6] = mix_shadow;
  bytes[7] = out_shadow;
}

TLedColour_Qdr TStatus_Qdr::GetLedColour(int led) const {
  switch (led) {
    case 0:
    case 1:
    // Lights 0-2 take two bits each, starting at bit 2, and the value is cast straight into the
    // enum order. For led_shadow 0x24, light 0 gives (0x24 >> 2) & 3 = 1, which is red. Light 1
    // gives (0x24 >> 4) & 3 = 2, which is green.
    case 2: return static_cast<TLedColour_Qdr>((led_shadow >> (2 + 2 * led)) & 0x03);
    case 3: {
      // The fourth light has red and green the other way round.
      static const TLedColour_Qdr colours[4] = {LED_OFF, LED_GREEN, LED_RED, LED_YELLOW};
      // Light 3 reads bits 0-1 through this table: value 1 gives green and 2 gives red, the
      // opposite of the enum order.
      return colours[led_shadow & 0x03];
    }
    // Lights 4-6 each have one bit of mix_shadow and a fixed colour.
    case 4: return (mix_shadow & 0x01) != 0 ? LED_RED : LED_OFF;
    case 5: return (mix_shadow & 0x02) != 0 ? LED_YELLOW : LED_OFF;
    case 6: return (mix_shadow & 0x04) != 0 ? LED_GREEN : LED_OFF;
    default: return LED_OFF;
  }
}

// ---------------------------------------------------------------- packets

t_status TReadConfAnswer_Qdr::memory(int i) const {
  t_status m;
  // An index outside the memories gives a default-constructed t_status without reading the block.
  // Memory i sits four bytes apart from CFG_MEMORY, so memory 2 starts at offset 168.
  if (i < 0 || i >= NUMB_OF_MEMORIES) return m;
  TLittleEndianReader bytes = ConfigReader();
  bytes.Seek(CFG_MEMORY + 4 * static_cast<size_t>(i));
  m.aux = bytes.U8();
  m.bop_index = bytes.U8();
  m.rx = bytes.U8();
  m.tx = bytes.U8();
  return m;
}

TWriteConfQuery_Qdr::TWriteConfQuery_Qdr(
    uint8_t stack_type, uint8_t enabled_antennas, uint16_t inhibit_time, uint8_t cfg_flags,
    uint8_t cfg_flags_2, uint8_t aux_feed, uint8_t bop_list_length, const uint8_t* bop_list,
    const char* base_button_label, const char* mem_button_label, const char* mem_description,
    const char* call_sign, const t_status* memory, const char* switch_description, uint16_t address)
    : TWriteConfQuery(address, TReadConfQuery_Qdr::CFG_SIZE) {
  // Each field is written at its fixed offset, so the order of these calls does not decide the
  // layout. CFG_AUX_FEED expects the byte already packed by EncodeAuxFeedByte.
  TLittleEndianWriter block = ConfigWriter();
  block.U8At(CFG_STACK_TYPE, stack_type);
  block.U8At(CFG_ENABLED_ANTENNAS, enabled_antennas);
  block.U16At(CFG_INHIBIT_TIME, inhibit_time);
  block.U8At(CFG_FLAGS, cfg_flags);
  block.U8At(CFG_FLAGS_2, cfg_flags_2);
  block.U8At(CFG_AUX_FEED, aux_feed);
  block.U8At(CFG_BOP_LIST_LENGTH, bop_list_length);
  // A null source leaves its region zero.
  block.BytesAt(CFG_BOP_LIST, bop_list, BOB_LIST_LENGTH);
  block.BytesAt(CFG_BASE_BUTTON_LABEL, base_button_label, NUMB_OF_BUTTONS * BUTTON_LABEL_LENGTH);
  block.BytesAt(CFG_MEM_BUTTON_LABEL, mem_button_label, NUMB_OF_BUTTONS * BUTTON_LABEL_LENGTH);
  block.BytesAt(CFG_MEM_DESCRIPTION, mem_description, NUMB_OF_MEMORIES * MEM_DESCRIPTION_LENGTH);
  block.BytesAt(CFG_CALL_SIGN, call_sign, CALL_SIGN_LENGTH);
  // When given, the memories are written one after another from CFG_MEMORY. They use the same aux,
  // bop_index, rx, tx order that memory() reads back.
  if (memory != nullptr) {
    block.Seek(CFG_MEMORY);
    for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
      block.U8(memory[i].aux);
      block.U8(memory[i].bop_index);
      block.U8(memory[i].rx);
      block.U8(memory[i].tx);
    }
  }
  block.BytesAt(CFG_SWITCH_DESCRIPTION, switch_description, SWITCH_DESCRIPTION_LENGTH);
}

TEventQuery_Qdr::TEventQuery_Qdr(uint8_t id, const uint8_t* parameters)
    : TQueryPacket(QDR_EVENT, 1 + TEvent_Qdr::PARAMETER_COUNT) {
  // The payload is the id followed by the PARAMETER_COUNT parameter bytes, five bytes in all.
  uint8_t* data = Payload();
  data[0] = id;
  for (int i = 0; i < TEvent_Qdr::PARAMETER_COUNT; ++i)
    data[1 + i] = parameters != nullptr ? parameters[i] : 0;
}

// ---------------------------------------------------------------- block coding

uint8_t TProtocol_Qdr::EncodeAuxFeedByte(uint8_t enabledAux, uint8_t mainRadioFeed) {
  // The device keeps the main radio feed as "disabled on" bits.
  return static_cast<uint8_t>(((~mainRadioFeed & 0x0F) << 4) | (enabledAux & 0x0F));
}

// This reverses EncodeAuxFeedByte. Byte 0xA3 gives enabledAux 0x03, and its high nibble 0xA
// inverts to mainRadioFeed 0x05. Encoding 0x03 and 0x05 gives 0xA3 back.
void TProtocol_Qdr::DecodeAuxFeedByte(uint8_t byte, uint8_t& enabledAux, uint8_t& mainRadioFeed) {
  enabledAux = byte & 0x0F;
  mainRadioFeed = static_cast<uint8_t>(~(byte >> 4) & 0x0F);
}

// Label arrays are passed by their first character, so each is copied as one contiguous block of
// its fixed size. Address 0 writes the block from its start.
TWriteConfQuery_Qdr TProtocol_Qdr::BuildWriteConfQuery(const TConfiguration_Qdr& c) {
  return TWriteConfQuery_Qdr(
      c.stack_type, c.enabled_antennas, c.inhibit_time, c.cfg_flags, c.cfg_flags_2,
      EncodeAuxFeedByte(c.enabled_aux, c.enabled_main_radio_feed), c.bop_list_length, c.bop_list,
      &c.base_button_label[0][0], &c.mem_button_label[0][0], &c.mem_description[0][0], c.call_sign,
      c.memory, c.switch_description, 0);
}

wxString TProtocol_Qdr::DecodeCfgAnswer(const TReadConfAnswer_Qdr& a, TConfiguration_Qdr* c,
                                        bool unknownStackTypeAccepted) {
  if (c == nullptr) return "No configuration to read into.";
  if (!unknownStackTypeAccepted && TConstants_Qdr::FindStackType(a.stack_type()) == nullptr)
    return MyFormat("The device reports stack type %u, which this program does not know.",
                    static_cast<unsigned>(a.stack_type()));
  c->stack_type = a.stack_type();
  c->enabled_antennas = a.enabled_antennas();
  c->inhibit_time = a.inhibit_time();
  c->cfg_flags = a.cfg_flags();
  c->cfg_flags_2 = a.cfg_flags_2();
  DecodeAuxFeedByte(a.enabled_aux(), c->enabled_aux, c->enabled_main_radio_feed);
  // Only the stored length is cut; the list bytes below are copied in full whatever the length.
  c->bop_list_length = TConstants_Qdr::BoundBopListLength(a.bop_list_length());
  const TLittleEndianReader block = a.ConfigReader();
  // Each copy takes the size of its destination field, so the block offsets and the
  // configuration's array sizes must agree.
  block.BytesAt(CFG_BOP_LIST, c->bop_list, sizeof c->bop_list);
  block.BytesAt(CFG_BASE_BUTTON_LABEL, c->base_button_label, sizeof c->base_button_label);
  block.BytesAt(CFG_MEM_BUTTON_LABEL, c->mem_button_label, sizeof c->mem_button_label);
  block.BytesAt(CFG_MEM_DESCRIPTION, c->mem_description, sizeof c->mem_description);
  block.BytesAt(CFG_CALL_SIGN, c->call_sign, sizeof c->call_sign);
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) c->memory[i] = a.memory(i);
  block.BytesAt(CFG_SWITCH_DESCRIPTION, c->switch_description, sizeof c->switch_description);
  return wxString();
}

// ---------------------------------------------------------------- operations

wxString TProtocol_Qdr::ReadCfgFromDevice(TComPort port, TConfiguration* configuration) {
  // The cast yields null for a null pointer or for another device's configuration, which ends the
  // read before any packet is sent.
  auto* cfg = dynamic_cast<TConfiguration_Qdr*>(configuration);
  if (cfg == nullptr)
    return "Reading from device unsuccessful\nNo stack switch configuration to read into.";
  TReadConfQuery_Qdr query(0, TReadConfQuery_Qdr::CFG_SIZE);
  TReadConfAnswer_Qdr answer(TReadConfQuery_Qdr::CFG_SIZE);
  // A transport failure returns the lower layer's message unchanged; only a refused block gets the
  // read-failure prefix.
  const wxString result = ReadCfgAnswerFromDevice(port, &query, &answer, true, CFG_RETRIES);
  if (!result.empty()) return result;
  const wxString refused = DecodeCfgAnswer(answer, cfg, acceptUnknownStackTypes);
  if (!refused.empty()) return MyFormat("Reading from device unsuccessful\n%s", refused);
  return wxString();
}

wxString TProtocol_Qdr::WriteCfgToDevice(TComPort port, TConfiguration* configuration) {
  auto* cfg = dynamic_cast<TConfiguration_Qdr*>(configuration);
  if (cfg == nullptr)
    return "Writing to device unsuccessful\nNo stack switch configuration to write.";
  TWriteConfQuery_Qdr query = BuildWriteConfQuery(*cfg);
  return WriteCfgQueryToDevice(port, &query, true, CFG_RETRIES);
}

wxString TProtocol_Qdr::GetStatusFromDevice(TComPort port, TStatus* status) {
  auto* target = dynamic_cast<TStatus_Qdr*>(status);
  if (target == nullptr)
    return "Reading the status from device unsuccessful\nNo status record to read into.";
  TGetStatusQuery_Qdr query;
  TGetStatusAnswer_Qdr answer;
  // A poll must not hold the worker long; the normal time-out comes back whatever happens.
  port.SetReadTimeout(STATUS_READ_TIMEOUT);
  const bool ok = Talk(port, &query, &answer, false, STATUS_RETRIES);
  port.SetReadTimeout(TComPort::DEFAULT_READ_TIMEOUT);
  if (!ok)
    return MyFormat("Reading the status from device unsuccessful\n%s", answer.ReceiveErrorMsg());
  *target = answer.GetStatus();
  return wxString();
}

wxString TProtocol_Qdr::SendEventToDevice(TComPort port, TEvent* event) {
  auto* qdrEvent = dynamic_cast<TEvent_Qdr*>(event);
  if (qdrEvent == nullptr)
    return "Sending the event to device unsuccessful\nNo stack switch event to send.";
  // The query's constructor copies the event's id and its four parameters into the payload.
  TEventQuery_Qdr query(qdrEvent->GetId(), qdrEvent->GetParameters());
  TEventAnswer_Qdr answer;
  // A toggle or a store must not happen twice: no second copy after a time-out.
  if (!TalkUnrepeated(port, &query, &answer, STATUS_RETRIES))
    return MyFormat("Sending the event to device unsuccessful\n%s", answer.ReceiveErrorMsg());
  return wxString();
}
