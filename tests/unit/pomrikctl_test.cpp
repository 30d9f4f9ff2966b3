// pomrikctl without a controller: its command lines as requests, and its
// words for the controller's answers and events.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ctl_command_line.h"
#include "ctl_text.h"

namespace {

// A case holds the arguments and either the exact JSON request expected or, when request is null,
// the exact error text expected.
struct CommandCase {
  std::vector<std::string> arguments;
  const char* request;  // null: refused
  const char* error;
};

// Prints the arguments separated by spaces, so a failing case shows its command line.
void PrintTo(const CommandCase& c, std::ostream* out) {
  for (const std::string& argument : c.arguments) *out << argument << " ";
}

class CtlCommandLineTest : public ::testing::TestWithParam<CommandCase> {};

// On success only the request is compared. On refusal only the error is checked, and the line's
// contents are not looked at.
TEST_P(CtlCommandLineTest, BecomesOneRequest) {
  const CommandCase& c = GetParam();
  TCtlCommandLine line;
  std::string error;
  const bool parsed = TCtlCommandLine::Parse(c.arguments, line, error);
  if (c.request) {
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(line.request, c.request);
  } else {
    EXPECT_FALSE(parsed);
    EXPECT_EQ(error, c.error);
  }
}

// Options may come before the command, and hold_ms appears only when --hold is given, even for 0.
// Quotes in a port are escaped in the JSON. --json changes the output, not the request. Holds run
// from 0 to 10000 and memories from 1 to 4, so "two" fails like 5. --force adds "force":true, and
// the --kind value is passed through unchecked, so "rotator" parses. Option misuse, such as --hold
// with recall, is refused with its own message.
INSTANTIATE_TEST_SUITE_P(
    Lines, CtlCommandLineTest,
    ::testing::Values(
        CommandCase{{"ports"}, R"({"cmd":"ports"})", ""},
        CommandCase{{"status", "COM3"}, R"({"cmd":"status","port":"COM3"})", ""},
        CommandCase{{"press", "COM3", "ant2"}, R"({"cmd":"press","port":"COM3","button":"ant2"})", ""},
        CommandCase{{"press", "COM3", "aux", "--hold", "700"},
                    R"({"cmd":"press","port":"COM3","button":"aux","hold_ms":700})", ""},
        CommandCase{{"--hold", "0", "press", "COM3", "tr"}, R"({"cmd":"press","port":"COM3","button":"tr","hold_ms":0})",
                    ""},
        CommandCase{{"recall", "COM3", "2"}, R"({"cmd":"recall","port":"COM3","memory":2})", ""},
        CommandCase{{"store", "COM12", "4"}, R"({"cmd":"store","port":"COM12","memory":4})", ""},
        CommandCase{{"watch"}, R"({"cmd":"watch"})", ""},
        CommandCase{{"--json", "watch", "COM3"}, R"({"cmd":"watch","port":"COM3"})", ""},
        CommandCase{{"status", "K\"1"}, R"({"cmd":"status","port":"K\"1"})", ""},
        CommandCase{{}, nullptr, "no command given"},
        CommandCase{{"--json"}, nullptr, "no command given"},
        CommandCase{{"reboot"}, nullptr, "unknown command reboot"},
        CommandCase{{"status"}, nullptr, "status needs more arguments"},
        CommandCase{{"press", "COM3"}, nullptr, "press needs more arguments"},
        CommandCase{{"ports", "COM3"}, nullptr, "too many arguments for ports"},
        CommandCase{{"watch", "COM3", "COM4"}, nullptr, "too many arguments for watch"},
        CommandCase{{"recall", "COM3", "5"}, nullptr, "the memory is 1, 2, 3 or 4"},
        CommandCase{{"store", "COM3", "two"}, nullptr, "the memory is 1, 2, 3 or 4"},
        CommandCase{{"press", "COM3", "ant1", "--hold"}, nullptr, "option --hold needs a value"},
        CommandCase{{"press", "COM3", "ant1", "--hold", "-5"}, nullptr, "--hold takes milliseconds from 0 to 10000"},
        CommandCase{{"press", "COM3", "ant1", "--hold", "10001"}, nullptr,
                    "--hold takes milliseconds from 0 to 10000"},
        CommandCase{{"recall", "COM3", "1", "--hold", "700"}, nullptr, "--hold goes with press only"},
        CommandCase{{"--verbose", "ports"}, nullptr, "unknown option --verbose"},
        CommandCase{{"--socket", "", "ports"}, nullptr, "option --socket needs a path"},
        CommandCase{{"devices"}, R"({"cmd":"devices"})", ""},
        CommandCase{{"assign", "COM3", "/dev/serial/by-id/usb-FTDI-if00"},
                    R"({"cmd":"assign","port":"COM3","path":"/dev/serial/by-id/usb-FTDI-if00"})", ""},
        CommandCase{{"assign", "--force", "COM3", "/dev/ttyUSB0"},
                    R"({"cmd":"assign","port":"COM3","path":"/dev/ttyUSB0","force":true})", ""},
        CommandCase{{"unassign", "COM3"}, R"({"cmd":"unassign","port":"COM3"})", ""},
        CommandCase{{"unassign", "COM3", "--force"}, R"({"cmd":"unassign","port":"COM3","force":true})", ""},
        CommandCase{{"enable", "COM3"}, R"({"cmd":"enable","port":"COM3"})", ""},
        CommandCase{{"enable", "COM3", "--kind", "stack switch"},
                    R"({"cmd":"enable","port":"COM3","kind":"stack switch"})", ""},
        // The controller names the kinds when it refuses one.
        CommandCase{{"enable", "COM3", "--kind", "rotator"}, R"({"cmd":"enable","port":"COM3","kind":"rotator"})",
                    ""},
        CommandCase{{"disable", "COM3"}, R"({"cmd":"disable","port":"COM3"})", ""},
        CommandCase{{"devices", "COM3"}, nullptr, "too many arguments for devices"},
        CommandCase{{"assign", "COM3"}, nullptr, "assign needs more arguments"},
        CommandCase{{"enable"}, nullptr, "enable needs more arguments"},
        CommandCase{{"disable", "COM3", "COM4"}, nullptr, "too many arguments for disable"},
        CommandCase{{"enable", "COM3", "--force"}, nullptr, "--force goes with assign and unassign only"},
        CommandCase{{"disable", "COM3", "--kind", "none"}, nullptr, "--kind goes with enable only"},
        CommandCase{{"enable", "COM3", "--kind"}, nullptr, "option --kind needs a value"}));

// The same line object is reused across the Parse calls, and each call checks only the fields it
// should set.
TEST(CtlCommandLineOptionsTest, ChooseTheSocketAndTheOutput) {
  TCtlCommandLine line;
  std::string error;
  ASSERT_TRUE(TCtlCommandLine::Parse({"--socket", "/tmp/shack.sock", "--json", "ports"}, line, error));
  EXPECT_EQ(line.socket, "/tmp/shack.sock");
  EXPECT_TRUE(line.json);
  EXPECT_EQ(line.command, TServiceCommand::PORTS);
  // --help succeeds even though status alone lacks its port, so help is accepted without the usual
  // argument count.
  ASSERT_TRUE(TCtlCommandLine::Parse({"status", "--help"}, line, error));
  EXPECT_TRUE(line.help);
  // --version needs no command at all.
  ASSERT_TRUE(TCtlCommandLine::Parse({"--version"}, line, error));
  EXPECT_TRUE(line.version);
  EXPECT_EQ(std::string(TCtlCommandLine::Version()), "pomrikctl 5.3");
}

// The help block is matched exactly, indentation included, so descriptions must stay aligned in
// the same column. It gives 600 ms as the point where a press counts as held.
TEST(CtlCommandLineOptionsTest, TheHelpNamesEveryButtonAndTheHoldTime) {
  const std::string usage = TCtlCommandLine::Usage();
  EXPECT_NE(usage.find("  press PORT BUTTON [--hold MS]\n"
                       "                               tap a button, or hold it MS milliseconds\n"
                       "                               (600 or more: held); BUTTON is one of\n"
                       "                               ant1, ant2, ant3, ant4, tr, bop and aux\n"),
            std::string::npos)
      << usage;
}

TEST(CtlCommandLineOptionsTest, TheHelpNamesThePortCommandsAndTheKinds) {
  const std::string usage = TCtlCommandLine::Usage();
  // Each line is searched on its own, so their order is not checked but each line's spacing and
  // wording is.
  for (const char* line : {"  devices                      the serial devices present, and where each port leads\n",
                           "  assign PORT PATH [--force]   lead PORT to the serial device PATH; --force\n",
                           "  unassign PORT [--force]      PORT stands for its built-in serial port again\n",
                           "  enable PORT [--kind KIND]    serve PORT, for a device of KIND: \"stack switch\" or none\n"
                           "                               (default stack switch)\n",
                           "  disable PORT                 stop serving PORT\n"})
    EXPECT_NE(usage.find(line), std::string::npos) << line << usage;
}

// Uses EXPECT rather than ASSERT, so a refused command line marks the test failed but still
// returns the line, and later checks go on.
TCtlCommandLine Command(std::vector<std::string> arguments) {
  TCtlCommandLine line;
  std::string error;
  EXPECT_TRUE(TCtlCommandLine::Parse(arguments, line, error)) << error;
  return line;
}

// A case gives the command line that was sent, the controller's raw answer, the result Answer must
// return, and the text it must produce.
struct AnswerCase {
  std::vector<std::string> arguments;
  const char* answer;
  bool ok;
  const char* text;
};

// Answer is given the parsed command because its words depend on it. A press shows the hold time,
// and a watch shows its port or "every port". The status text puts a bar after the fourth light,
// shows BOP after the antennas, and gives "none" for empty aux. An answer with ok false shows its
// error, or a fixed sentence without one. The two deep answers differ by one level, and the
// accepted one has rx as an array, so every field falls back to empty or off.
TEST(CtlTextTest, AnswersInWords) {
  const AnswerCase cases[] = {
      {{"ports"},
       R"({"ok":true,"ports":[{"port":"COM3","kind":"stack switch","enabled":true,"connected":true,)"
       R"("serial":258,"version":"2.01","message":""},{"port":"COM5","kind":"none","enabled":true,)"
       R"("connected":false,"serial":null,"version":"","message":"Can't open"}]})",
       true,
       "COM3: stack switch, connected, serial 258, firmware 2.01\n"
       "COM5: none, not connected (Can't open)"},
      {{"ports"}, R"({"ok":true,"ports":[]})", true, "No port is enabled."},
      {{"status", "COM3"},
       R"({"ok":true,"port":"COM3","raw":"81000301049E0500","rx":{"antennas":[1,2],"bop":false},)"
       R"("tx":{"antennas":[1],"bop":true},"split":true,"aux":[1],"ptt":true,)"
       R"("lights":["yellow","red","green","red","red","off","green"],"text":"AUX(1)    TX: 1    RX: 1+2"})",
       true,
       "COM3  AUX(1)    TX: 1    RX: 1+2\n"
       "RX antennas:  1+2\n"
       "TX antennas:  1 BOP\n"
       "T/R split:    on\n"
       "AUX antennas: 1\n"
       "PTT:          on\n"
       "lights:       yellow red green red | red off green\n"
       "raw status:   81000301049E0500"},
      {{"press", "COM3", "ant2"}, R"({"ok":true})", true, "COM3: ant2 pressed"},
      {{"press", "COM3", "aux", "--hold", "800"}, R"({"ok":true})", true, "COM3: aux held 800 ms"},
      {{"recall", "COM3", "2"}, R"({"ok":true})", true, "COM3: memory 2 recalled"},
      {{"store", "COM3", "4"}, R"({"ok":true})", true, "COM3: stored into memory 4"},
      {{"watch"}, R"({"ok":true})", true, "Watching every port; Ctrl-C ends."},
      {{"watch", "COM3"}, R"({"ok":true})", true, "Watching COM3; Ctrl-C ends."},
      {{"status", "COM3"}, R"({"ok":false,"error":"COM3 is not connected"})", false, "COM3 is not connected"},
      {{"status", "COM3"}, R"({"ok":false})", false, "the controller refused the request"},
      {{"ports"}, "garbage", false, "the controller's answer is not understood"},
      // Deeper than any request may be: refused before it is parsed.
      {{"status", "COM3"}, R"({"ok":true,"port":"COM3","rx":)" "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
       false, "the controller's answer is nested too deeply"},
      {{"status", "COM3"}, R"({"ok":true,"port":"COM3","rx":)" "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}", true,
       "COM3  \nRX antennas:  \nTX antennas:  \nT/R split:    off\nAUX antennas: none\nPTT:          off\nlights:       \n"
       "raw status:   "},
      {{"devices"},
       R"j({"ok":true,"devices":[{"path":"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0",)j"
       R"j("name":"FTDI FT232R USB UART","device":"ttyUSB0","stable":true,"usb_socket":false,)j"
       R"j("caption":"FTDI FT232R USB UART (ttyUSB0)"},{"path":"/dev/ttyS0","name":"ttyS0","device":"ttyS0",)j"
       R"j("stable":false,"usb_socket":false,"caption":"ttyS0"}],"ports":[{"port":"COM1","entry":"none",)j"
       R"j("target":null,"leads_to":"nothing assigned"},{"port":"COM3","entry":"link","target":"/dev/pts/4",)j"
       R"("leads_to":"pts/4"}]})",
       true,
       "Serial devices:\n"
       "  /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0\n"
       "      FTDI FT232R USB UART (ttyUSB0)\n"
       "  /dev/ttyS0\n"
       "      ttyS0\n"
       "Ports:\n"
       "  COM1  nothing assigned\n"
       "  COM3  pts/4 [/dev/pts/4]"},
      {{"devices"}, R"({"ok":true,"devices":[],"ports":[]})", true, "Serial devices:\n  none found\nPorts:"},
      {{"assign", "COM3", "/dev/pts/4"}, R"({"ok":true})", true, "COM3 now leads to /dev/pts/4"},
      {{"unassign", "COM3"}, R"({"ok":true})", true,
       "COM3 has no entry in the port map now: it stands for its built-in serial port"},
      {{"enable", "COM3"}, R"({"ok":true})", true, "COM3 enabled (stack switch)"},
      {{"enable", "COM3", "--kind", "none"}, R"({"ok":true})", true, "COM3 enabled (none)"},
      {{"disable", "COM3"}, R"({"ok":true})", true, "COM3 disabled"},
      {{"enable", "COM3"}, R"({"ok":false,"error":"COM3 is enabled already"})", false, "COM3 is enabled already"},
      // Members of the wrong type show as nothing, and no control character passes.
      {{"ports"}, R"({"ok":true,"ports":[{"port":7,"kind":"a\u001b[2Jb","connected":"yes","serial":"1"},3]})", true,
       ": a [2Jb, not connected"},
  };
  // The return value and the text are both checked, and the raw answer is printed on either
  // mismatch.
  for (const AnswerCase& c : cases) {
    std::string text;
    EXPECT_EQ(TCtlText::Answer(Command(c.arguments), c.answer, text), c.ok) << c.answer;
    EXPECT_EQ(text, c.text) << c.answer;
  }
}

// Each event becomes one line. A client origin is named by its program with pid and user, falls
// back to "a client" and the uid when those are empty, and a panel origin reads "by the panel". A
// control character in a name turns into a space, as in "sh ". Input without an event, a bare
// array, and over-deep input give an empty string.
TEST(CtlTextTest, EventsInOneLineEach) {
  const struct {
    const char* event;
    const char* text;
  } cases[] = {
      {R"({"event":"status","port":"COM3","raw":"0000020200200002","rx":{"antennas":[2],"bop":false},)"
       R"("tx":{"antennas":[2],"bop":false},"split":false,"aux":[],"ptt":false,)"
       R"("lights":["off","green","off","off","off","off","off"],"text":"RX: 2"})",
       "COM3: RX: 2; PTT off; lights off green off off | off off off"},
      {R"({"event":"connected","port":"COM3","kind":"stack switch","enabled":true,"connected":true,)"
       R"("serial":258,"version":"2.01","message":""})",
       "COM3: connected (stack switch, serial 258, firmware 2.01)"},
      {R"({"event":"disconnected","port":"COM3","kind":"stack switch","enabled":true,"connected":false,)"
       R"("serial":258,"version":"2.01","message":"No answer"})",
       "COM3: disconnected (stack switch, No answer)"},
      {R"({"event":"pressed","port":"COM3","button":"aux","hold_ms":800,"origin":{"by":"client","pid":4242,)"
       R"("uid":1000,"user":"bob","program":"pomrikctl"}})",
       "COM3: pressed aux for 800 ms by pomrikctl (pid 4242, user bob)"},
      {R"({"event":"pressed","port":"COM3","button":"ant1","held":true,"origin":{"by":"panel"}})",
       "COM3: pressed ant1, held, by the panel"},
      {R"({"event":"recalled","port":"COM3","memory":2,"origin":{"by":"panel"}})",
       "COM3: recalled memory 2 by the panel"},
      {R"({"event":"stored","port":"COM3","memory":4,"origin":{"by":"client","pid":7,"uid":1001,"user":"",)"
       R"("program":""}})",
       "COM3: stored into memory 4 by a client (pid 7, uid 1001)"},
      {R"({"event":"enabled","port":"COM3","kind":"stack switch","origin":{"by":"panel"}})",
       "COM3: enabled (stack switch) by the panel"},
      {R"({"event":"disabled","port":"COM3","origin":{"by":"panel"}})", "COM3: disabled by the panel"},
      {R"({"event":"assigned","port":"COM3","path":"/dev/pts/4","origin":{"by":"panel"}})",
       "COM3: assigned to /dev/pts/4 by the panel"},
      {R"({"event":"unassigned","port":"COM3","origin":{"by":"client","pid":9,"uid":0,"user":"root",)"
       R"("program":"sh\u001b"}})",
       "COM3: unassigned by sh  (pid 9, user root)"},
      {R"({"ok":true})", ""},
      {"[1]", ""},
      {R"({"event":"status","port":"COM3","text":)" "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TCtlText::Event(c.event), c.text) << c.event;
}

// Tab, escape and DEL each become one space, and so does the two-byte control U+009B. Multibyte
// letters and the no-break space pass unchanged.
TEST(CtlTextTest, PrintableTextKeepsLettersAndDropsControls) {
  EXPECT_EQ(TCtlText::Printable("K\xC3\xB6ln\t\x1b[31m\x7F\xC2\x9B" "1m\xC2\xA0"), "K\xC3\xB6ln  [31m  1m\xC2\xA0");
}

}  // namespace
