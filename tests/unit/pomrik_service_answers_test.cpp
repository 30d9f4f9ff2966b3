// What the control socket says, built from port snapshots: the answers to
// "ports" and "status", the watch events, the refusals, and the events a
// press becomes. Exact texts.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Qdr_panel_events.h"
#include "service_answers.h"
#include "status_watch.h"

namespace {

TStatus_Qdr Status(std::initializer_list<uint8_t> bytes) {
  std::vector<uint8_t> raw(bytes);
  // Pads the given leading bytes with zeros up to TStatus_Qdr::SIZE, so tests write only the bytes
  // they care about; Status({}) gives a status of zeros throughout.
  raw.resize(TStatus_Qdr::SIZE);
  return TStatus_Qdr(raw.data());
}

// COM3 with a stack switch (serial 258, firmware 2.01) connected and polled.
TPortSnapshot Connected(const TStatus_Qdr& status, uint8_t stackType = 1) {
  // Sets every flag that Refusal and the watch look at (enabled, stackSwitch, portOpen, connected,
  // hasStatus), so other tests build each state by clearing just one of them.
  TPortSnapshot port;
  // Ports count from zero: COM1 is 0 and COM2 is 1 in the ports test, so COM3 is 2.
  port.portNumber = 2;
  port.label = "COM3";
  port.enabled = true;
  port.device = PT_QDR;
  port.stackSwitch = true;
  port.portOpen = true;
  port.connected = true;
  port.version.product_type = PT_QDR;
  port.version.serial_number = 258;
  port.version.appl_ver_major = 2;
  // Shown as "2.01" in answers; the ports test sets this to 0x85 and gets "2.05 beta".
  port.version.appl_ver_minor = 1;
  port.hasStatus = true;
  port.status = status;
  // The stack type decides how the RX and TX bytes become antennas, BOP and text, as
  // CombinationsFollowTheStackType shows.
  port.cfg.SetStackType(stackType);
  return port;
}

// Fails the calling test with the parser's error if the line is refused, but still returns the
// request, so the test goes on and reports its own mismatch too.
TServiceRequest Request(const char* line) {
  TServiceRequest request;
  std::string error;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that return
  // void.
  EXPECT_TRUE(TServiceRequest::Parse(line, request, error)) << error;
  return request;
}

TEST(ServiceAnswersTest, StatusCarriesTheBytesAndWhatThePanelShows) {
  // T/R split with antenna 1 on AUX, RX 1+2, TX 1, PTT, lights
  // yellow red green red, then red off green.
  const TPortSnapshot port = Connected(Status({0x81, 0x00, 0x03, 0x01, 0x04, 0x9E, 0x05, 0x00}));
  // The request names the port in lower case, but the answer spells it "COM3". "raw" holds the
  // status bytes as upper-case hex, two digits per byte. The answer echoes the id first, then
  // "ok", then the same fields the event carries.
  EXPECT_EQ(TServiceAnswers::Status(Request(R"({"cmd":"status","port":"com3","id":5})"), port),
            R"({"id":5,"ok":true,"port":"COM3","raw":"81000301049E0500",)"
            R"("rx":{"antennas":[1,2],"bop":false},"tx":{"antennas":[1],"bop":false},"split":true,)"
            R"("aux":[1],"ptt":true,"lights":["yellow","red","green","red","red","off","green"],)"
            R"("text":"AUX(1)    TX: 1    RX: 1+2"})"
            "\n");
  // The event has the same fields as the answer above, but it has no id or "ok" and starts with
  // "event":"status".
  EXPECT_EQ(TServiceAnswers::StatusEvent(port),
            R"({"event":"status","port":"COM3","raw":"81000301049E0500",)"
            R"("rx":{"antennas":[1,2],"bop":false},"tx":{"antennas":[1],"bop":false},"split":true,)"
            R"("aux":[1],"ptt":true,"lights":["yellow","red","green","red","red","off","green"],)"
            R"("text":"AUX(1)    TX: 1    RX: 1+2"})"
            "\n");
}

TEST(ServiceAnswersTest, CombinationsFollowTheStackType) {
  // Each case gives the stack type, one byte, the JSON expected for that combination, and the
  // panel text.
  struct {
    uint8_t stackType;
    uint8_t rx;
    const char* combination;
    const char* text;
  } cases[] = {
      {1, 0x13, R"({"antennas":[1,2],"bop":true})", "RX: BOP(1+2)"},
      {2, 0x15, R"({"antennas":[1,3],"bop":true})", "RX: 1+3 & BOP"},
      {2, 0x00, R"({"antennas":[],"bop":false})", "RX: AUX"},
      // The antenna switch of eight antennas has no BOP bit.
      {17, 0x20, R"({"antennas":[6],"bop":false})", "RX: 6"},
      {17, 0x90, R"({"antennas":[5,8],"bop":false})", "RX: 5"},
  };
  for (const auto& c : cases) {
    // The same byte goes into both the RX and TX positions, so both combinations must match and
    // there is no split; in that case the text names only RX. Compare "TX: 1    RX: 1+2" in the
    // split case above.
    const TPortSnapshot port = Connected(Status({0, 0, c.rx, c.rx}), c.stackType);
    const TJson fields = TServiceAnswers::StatusFields(port);
    // The stream suffix names the stack type and byte of a failing case, because the loop alone
    // would not show which one failed.
    EXPECT_EQ(fields["rx"].dump(), c.combination) << int(c.stackType) << " " << int(c.rx);
    EXPECT_EQ(fields["tx"].dump(), c.combination) << int(c.stackType) << " " << int(c.rx);
    EXPECT_EQ(fields["text"], c.text) << int(c.stackType) << " " << int(c.rx);
  }
}

TEST(ServiceAnswersTest, StatusTextShowsNoControlCharactersOfDeviceLabels) {
  TPortSnapshot port = Connected(Status({0, 0, 0x01, 0x01}), 6);
  // The literal is split after "\x01" because a hex escape keeps taking hex digits; written as one
  // piece, "\x01E" would become a single character. In the expected text the control byte comes
  // out as a space.
  port.cfg.SetBaseButtonLabelStripedCentered(0, wxString("N\x01" "E"));
  // Centred in five characters: " N\x01E ", shown from its first letter.
  EXPECT_EQ(TServiceAnswers::StatusFields(port)["text"], "RX: N E ");
}

// Only enabled ports are listed: COM1 is left out. A port that is enabled but not connected still
// appears, with "connected":false and "serial":null.
TEST(ServiceAnswersTest, PortsListsTheEnabledPorts) {
  TPortSnapshot com1;
  com1.portNumber = 0;
  com1.label = "COM1";
  TPortSnapshot com2;
  com2.portNumber = 1;
  com2.label = "COM2";
  com2.enabled = true;
  com2.message = "Can't open \\\\.\\COM2: No such file or directory\n";
  TPortSnapshot com3 = Connected(Status({}));
  com3.version.appl_ver_minor = 0x85;  // a beta
  TPortSnapshot com4 = Connected(Status({}));
  com4.portNumber = 3;
  com4.label = "COM4";
  // Device 7 is not a kind the answer knows, so COM4 is reported with "kind":"unknown" while its
  // version still reads "2.01".
  com4.device = 7;
  com4.stackSwitch = false;
  com4.version.product_type = 7;
  com4.version.serial_number = 0xFFFF;
  com4.message = "Reading the status from device unsuccessful\nTime-out";
  com4.connected = false;

  EXPECT_EQ(TServiceAnswers::Ports(Request(R"({"cmd":"ports"})"), {com1, com2, com3, com4}),
            R"({"ok":true,"ports":[)"
            R"({"port":"COM2","kind":"none","enabled":true,"connected":false,"serial":null,"version":"",)"
            R"("message":"Can't open \\\\.\\COM2: No such file or directory"},)"
            R"({"port":"COM3","kind":"stack switch","enabled":true,"connected":true,"serial":258,)"
            R"("version":"2.05 beta","message":""},)"
            R"({"port":"COM4","kind":"unknown","enabled":true,"connected":false,"serial":null,)"
            R"("version":"2.01","message":"Reading the status from device unsuccessful Time-out"}]})"
            "\n");
  // With only a disabled port the list is empty. A string id is echoed as given and comes before
  // "ok".
  EXPECT_EQ(TServiceAnswers::Ports(Request(R"({"cmd":"ports","id":"p"})"), {com1}),
            "{\"id\":\"p\",\"ok\":true,\"ports\":[]}\n");
}

TEST(ServiceAnswersTest, ConnectionEventsCarryThePort) {
  TPortSnapshot port = Connected(Status({}));
  // The snapshot decides whether the event is "connected" or "disconnected"; the other fields are
  // the same ones "ports" gives per port.
  EXPECT_EQ(TServiceAnswers::ConnectionEvent(port),
            R"({"event":"connected","port":"COM3","kind":"stack switch","enabled":true,"connected":true,)"
            R"("serial":258,"version":"2.01","message":""})"
            "\n");
  // Clearing portOpen alone is enough: the event turns into "disconnected" and reports
  // "connected":false, although the snapshot's connected flag is still true.
  port.portOpen = false;
  port.message = "Can't open";
  EXPECT_EQ(TServiceAnswers::ConnectionEvent(port),
            R"({"event":"disconnected","port":"COM3","kind":"stack switch","enabled":true,"connected":false,)"
            R"("serial":258,"version":"2.01","message":"Can't open"})"
            "\n");
}

// Refusal returns an empty string when a command may go ahead, and otherwise the sentence to send
// back. The checks depend on the command: WATCH accepts a disabled port, and PRESS accepts a port
// that has not sent its status yet, while STATUS refuses both.
TEST(ServiceAnswersTest, RefusesWhatAPortCannotServe) {
  const TPortSnapshot ready = Connected(Status({}));
  TPortSnapshot disabled;
  disabled.label = "COM5";
  TPortSnapshot noKind = ready;
  noKind.stackSwitch = false;
  noKind.device = PT_NONE;
  TPortSnapshot reconnecting = ready;
  reconnecting.connected = false;
  reconnecting.message = "Reading the status from device unsuccessful\nNo answer";
  TPortSnapshot closed = ready;
  closed.portOpen = false;
  closed.message.clear();
  TPortSnapshot unpolled = ready;
  unpolled.hasStatus = false;

  // The same text comes back for any command whenever the port is nullptr.
  const std::string unknown = "unknown port; the ports are COM1 to COM12";
  // The snapshot's message goes in parentheses with its newline turned into a space; the closed
  // port, whose message is cleared, gets the bare sentence.
  const std::string notConnected = "COM3 is not connected (Reading the status from device unsuccessful No answer)";
  using C = TServiceCommand;
  struct {
    C command;
    const TPortSnapshot* port;
    std::string refusal;
  } cases[] = {
      {C::STATUS, nullptr, unknown},
      {C::PRESS, nullptr, unknown},
      {C::WATCH, nullptr, unknown},
      {C::STATUS, &disabled, "COM5 is not enabled"},
      {C::RECALL, &disabled, "COM5 is not enabled"},
      {C::WATCH, &disabled, ""},
      {C::STATUS, &noKind, "COM3 is not set up for a stack switch"},
      {C::STORE, &noKind, "COM3 is not set up for a stack switch"},
      {C::STATUS, &reconnecting, notConnected},
      {C::PRESS, &reconnecting, notConnected},
      {C::RECALL, &reconnecting, notConnected},
      {C::STORE, &closed, "COM3 is not connected"},
      {C::STATUS, &unpolled, "COM3 has not sent its status yet"},
      {C::PRESS, &unpolled, ""},
      {C::STATUS, &ready, ""},
      {C::PRESS, &ready, ""},
      // The controller's thread sees for itself whether a port may change.
      {C::ENABLE, nullptr, unknown},
      {C::DISABLE, nullptr, unknown},
      {C::ENABLE, &disabled, ""},
      {C::DISABLE, &disabled, ""},
      {C::ASSIGN, &reconnecting, ""},
      {C::UNASSIGN, &closed, ""},
  };
  // The suffix names the command and the port label (or "none"), so a failing case can be found in
  // the table.
  for (const auto& c : cases)
    EXPECT_EQ(TServiceAnswers::Refusal(c.command, c.port), c.refusal)
        << TServiceRequest::CommandName(c.command) << " " << (c.port ? c.port->label : "none");
}

// Each serial device becomes an entry whose "device" is null when empty and whose "usb_socket"
// mirrors bySocket. Its caption is the name followed by the device in brackets, or by a note that
// it is missing and tied to the USB socket.
TEST(ServiceAnswersTest, DevicesListsTheSerialDevicesAndWherePortsLead) {
  TSerialDevice adapter;
  adapter.path = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0";
  adapter.name = "FTDI FT232R USB UART";
  adapter.device = "ttyUSB0";
  adapter.stable = true;
  TSerialDevice socket;
  socket.path = "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0";
  socket.name = "pci-0000:00:14.0-usb-0:2:1.0-port0";
  socket.bySocket = true;  // its adapter is unplugged
  // A TPortTarget holds a label, an entry of kind, path and target, and the text for "leads_to";
  // the empty entry of COM1 is reported as "none".
  TServiceAnswers::TPortTarget com1{"COM1", {}, "nothing assigned"};
  TServiceAnswers::TPortTarget com2{"COM2", {TPortEntryKind::OTHER, "/home/u/.config/Zarvelin/ports/COM2", ""},
                                    "/home/u/.config/Zarvelin/ports/COM2 (not a link)"};
  // Only a LINK entry shows its target; COM2's OTHER entry reports "target":null.
  TServiceAnswers::TPortTarget com3{"COM3", {TPortEntryKind::LINK, "/home/u/.config/Zarvelin/ports/COM3", "/dev/pts/4"},
                                    "pts/4"};
  // The expected text uses R"j( delimiters because it contains )" (after "(ttyUSB0" and "socket"),
  // which would end a plain raw string. The last piece has no such pair, so it uses the plain
  // form.
  EXPECT_EQ(TServiceAnswers::Devices(Request(R"({"cmd":"devices","id":"d"})"), {adapter, socket}, {com1, com2, com3}),
            R"j({"id":"d","ok":true,"devices":[{"path":"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0",)j"
            R"j("name":"FTDI FT232R USB UART","device":"ttyUSB0","stable":true,"usb_socket":false,)j"
            R"j("caption":"FTDI FT232R USB UART (ttyUSB0)"},)j"
            R"j({"path":"/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0",)j"
            R"j("name":"pci-0000:00:14.0-usb-0:2:1.0-port0","device":null,"stable":false,"usb_socket":true,)j"
            R"j("caption":"pci-0000:00:14.0-usb-0:2:1.0-port0 (missing, tied to the USB socket)"}],)j"
            R"j("ports":[{"port":"COM1","entry":"none","target":null,"leads_to":"nothing assigned"},)j"
            R"j({"port":"COM2","entry":"other","target":null,"leads_to":"/home/u/.config/Zarvelin/ports/COM2 (not a link)"},)j"
            R"({"port":"COM3","entry":"link","target":"/dev/pts/4","leads_to":"pts/4"}]})"
            "\n");
}

// ActionEvent gives the watch line and Text gives the log line. A client origin shows pid, uid,
// user and program, and the panel shows only "by":"panel".
TEST(ServiceAnswersTest, ActionEventsNameWhatWasDoneAndWhoDidIt) {
  const TActionOrigin client = TActionOrigin::Client(4242, 1000, "bob", "pomrikctl");
  const TActionOrigin panel = TActionOrigin::Panel();
  const std::string byClient = R"("origin":{"by":"client","pid":4242,"uid":1000,"user":"bob","program":"pomrikctl"}})";
  const std::string byPanel = R"("origin":{"by":"panel"}})";
  // Fills only kind, port and origin; each case below then sets the one field its kind reports.
  auto action = [](TActionKind kind, const TActionOrigin& origin) {
    TPortAction made;
    made.kind = kind;
    made.port = "COM3";
    made.origin = origin;
    return made;
  };
  TPortAction tap = action(TActionKind::PRESSED, client);
  tap.button = "ant2";
  TPortAction hold = tap;
  // A non-zero holdMs adds "hold_ms" to the event and "for 800 ms" to the log line.
  hold.holdMs = 800;
  TPortAction held = action(TActionKind::PRESSED, panel);
  held.button = "aux";
  held.held = true;
  TPortAction recalled = action(TActionKind::RECALLED, panel);
  recalled.memory = 2;
  TPortAction stored = action(TActionKind::STORED, client);
  stored.memory = 4;
  TPortAction enabled = action(TActionKind::ENABLED, client);
  // The event names the kind from the device ("stack switch"), while the log line uses kindLabel.
  enabled.device = PT_QDR;
  enabled.kindLabel = "Quadrix";
  TPortAction assigned = action(TActionKind::ASSIGNED, client);
  assigned.path = "/dev/pts/4";
  TPortAction connected = action(TActionKind::CONNECTED, panel);
  // With hasOrigin false, no watch event is made and the log line has no "by" part.
  connected.hasOrigin = false;
  connected.detail = "Quadrix, serial 258, on /dev/pts/4";
  TPortAction lost = action(TActionKind::DISCONNECTED, panel);
  lost.hasOrigin = false;

  const struct {
    const TPortAction& action;
    std::string event;  // empty: no watch event
    std::string logLine;
  } cases[] = {
      {tap, R"({"event":"pressed","port":"COM3","button":"ant2",)" + byClient,
       "COM3: pressed ant2 by pomrikctl (pid 4242, user bob)"},
      {hold, R"({"event":"pressed","port":"COM3","button":"ant2","hold_ms":800,)" + byClient,
       "COM3: pressed ant2 for 800 ms by pomrikctl (pid 4242, user bob)"},
      {held, R"({"event":"pressed","port":"COM3","button":"aux","held":true,)" + byPanel,
       "COM3: pressed aux, held, by the panel"},
      {recalled, R"({"event":"recalled","port":"COM3","memory":2,)" + byPanel, "COM3: recalled memory 2 by the panel"},
      {stored, R"({"event":"stored","port":"COM3","memory":4,)" + byClient,
       "COM3: stored into memory 4 by pomrikctl (pid 4242, user bob)"},
      {enabled, R"({"event":"enabled","port":"COM3","kind":"stack switch",)" + byClient,
       "COM3: enabled (Quadrix) by pomrikctl (pid 4242, user bob)"},
      {action(TActionKind::DISABLED, panel), R"({"event":"disabled","port":"COM3",)" + byPanel,
       "COM3: disabled by the panel"},
      {assigned, R"({"event":"assigned","port":"COM3","path":"/dev/pts/4",)" + byClient,
       "COM3: assigned to /dev/pts/4 by pomrikctl (pid 4242, user bob)"},
      {action(TActionKind::UNASSIGNED, client), R"({"event":"unassigned","port":"COM3",)" + byClient,
       "COM3: unassigned by pomrikctl (pid 4242, user bob)"},
      {connected, "", "COM3: connected: Quadrix, serial 258, on /dev/pts/4"},
      {lost, "", "COM3: disconnected"},
  };
  for (const auto& c : cases) {
    // The newline is added only to expectations that are not empty: an event ends with "\n", and
    // no event at all is the empty string.
    EXPECT_EQ(TServiceAnswers::ActionEvent(c.action), c.event.empty() ? c.event : c.event + "\n") << c.logLine;
    EXPECT_EQ(c.action.Text(), c.logLine);
  }
  // A client whose name could not be found is still told apart by its process.
  EXPECT_EQ(TActionOrigin::Client(7, 1001, "", "").Describe(), "a client (pid 7, uid 1001)");
}

// ------------------------------------------------------------------ watch

std::vector<std::string> EventNames(const std::vector<TStatusWatch::TEventLine>& lines) {
  std::vector<std::string> names;
  // Reduces each line to "port event", taking the port from the TEventLine and the name from the
  // parsed JSON, so tests compare the order without the full text.
  for (const auto& line : lines) names.push_back(line.port + " " + TJson::parse(line.line)["event"].get<std::string>());
  return names;
}

// Reset takes the starting state without events. Each Changes call compares with the last state
// seen and reports only what differs: a connection change comes before a status, and ports come in
// the order given.
TEST(StatusWatchTest, TellsConnectionsAndStatusChangesOnly) {
  TStatusWatch watch;
  TPortSnapshot port = Connected(Status({0, 0, 1, 1}));
  port.connected = false;
  // The port starts out not connected, so the same snapshot right away gives nothing.
  watch.Reset({port});
  EXPECT_TRUE(watch.Changes({port}).empty());

  // Connected, not polled yet: the connection first, the status once polled.
  port.connected = true;
  // Connected but not yet polled: only "connected" is reported, and the status waits for the next
  // call that has one.
  port.hasStatus = false;
  EXPECT_EQ(EventNames(watch.Changes({port})), (std::vector<std::string>{"COM3 connected"}));
  port.hasStatus = true;
  EXPECT_EQ(EventNames(watch.Changes({port})), (std::vector<std::string>{"COM3 status"}));
  EXPECT_TRUE(watch.Changes({port}).empty());

  // New status bytes alone give a "status" event.
  port.status = Status({0, 0, 2, 2});
  EXPECT_EQ(EventNames(watch.Changes({port})), (std::vector<std::string>{"COM3 status"}));

  // Lost and found with the same status: told again, as a new connection.
  port.portOpen = false;
  // Closing the port counts as a disconnection even though connected stays true, just as in
  // ConnectionEvent.
  EXPECT_EQ(EventNames(watch.Changes({port})), (std::vector<std::string>{"COM3 disconnected"}));
  port.portOpen = true;
  // Coming back gives both events, even though the status bytes are unchanged.
  EXPECT_EQ(EventNames(watch.Changes({port})), (std::vector<std::string>{"COM3 connected", "COM3 status"}));

  TPortSnapshot other = Connected(Status({0, 0, 4, 4}));
  other.portNumber = 4;
  other.label = "COM5";
  // Disabling counts as a disconnection. COM5 was not in Reset, so it is reported as connected and
  // then its status, after COM3.
  port.enabled = false;  // its panel removed
  EXPECT_EQ(EventNames(watch.Changes({port, other})),
            (std::vector<std::string>{"COM3 disconnected", "COM5 connected", "COM5 status"}));
}

// ------------------------------------------------------------------ events

struct PressCase {
  uint8_t button;
  uint32_t holdMs;
  // The delay in milliseconds of each event, counted from the start of the press.
  std::vector<uint32_t> after;
  std::vector<std::vector<uint8_t>> events;  // id and four parameters
};

// Each press gives a press event at 0 with the button bit in the first two parameters, then the
// release at holdMs. Under 600 ms the bit sits in the fourth parameter, and from 600 on in the
// third. For example, BUTTON_TR at 599 puts 0x08 in the fourth parameter.
TEST(QdrPanelEventsTest, PressesBecomeThePanelsButtonEvents) {
  const PressCase cases[] = {
      // A tap: the press, then the click at once.
      {BUTTON_ANTENNA_2, 0, {0, 0}, {{15, 0x40, 0x40, 0, 0}, {15, 0, 0, 0, 0x40}}},
      {BUTTON_TR, 599, {0, 599}, {{15, 0x08, 0x08, 0, 0}, {15, 0, 0, 0, 0x08}}},
      // Held 600 ms or longer: reported as held at the release, as with the mouse.
      {BUTTON_AUX, 600, {0, 600}, {{15, 0x02, 0x02, 0, 0}, {15, 0, 0, 0x02, 0}}},
      {BUTTON_ANTENNA_1, 2000, {0, 2000}, {{15, 0x80, 0x80, 0, 0}, {15, 0, 0, 0x80, 0}}},
  };
  for (const PressCase& c : cases) {
    const std::vector<TQdrPanelEvents::TTimedEvent> events = TQdrPanelEvents::Press(c.button, c.holdMs);
    // ASSERT stops the whole test here, so the loop below never indexes past the returned events.
    ASSERT_EQ(events.size(), c.events.size()) << int(c.button) << " " << c.holdMs;
    for (size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i].afterMs, c.after[i]);
      const TEvent_Qdr& e = events[i].event;
      EXPECT_EQ((std::vector<uint8_t>{e.GetId(), e.GetParameter(0), e.GetParameter(1), e.GetParameter(2),
                                      e.GetParameter(3)}),
                c.events[i])
          << int(c.button) << " " << c.holdMs << " event " << i;
    }
  }
}

TEST(QdrPanelEventsTest, MemoryEventsNameTheMemory) {
  // Recall uses id 2 and Store uses id 1, each with the memory number in parameter 0.
  const TEvent_Qdr recall = TQdrPanelEvents::Recall(1);
  EXPECT_EQ(recall.GetId(), 2);
  EXPECT_EQ(recall.GetParameter(0), 1);
  const TEvent_Qdr store = TQdrPanelEvents::Store(3);
  EXPECT_EQ(store.GetId(), 1);
  EXPECT_EQ(store.GetParameter(0), 3);
  // Starts at 1 so that every parameter after the memory number is checked to be zero.
  for (int i = 1; i < TEvent_Qdr::PARAMETER_COUNT; ++i) {
    EXPECT_EQ(recall.GetParameter(i), 0);
    EXPECT_EQ(store.GetParameter(i), 0);
  }
}

}  // namespace
