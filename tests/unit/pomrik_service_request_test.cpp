// The control socket's requests: every command with its fields, and every
// way a line can be refused, with the reason the client is given.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "line_buffer.h"
#include "service_answer.h"
#include "service_request.h"

namespace {

// One row of the parse table: a request line and the fields Parse must leave in the request.
// Fields the line does not give keep the values the rows expect for absence: an empty port, button
// 0, holdMs -1 and memory 0.
struct ValidCase {
  const char* line;
  TServiceCommand command;
  // Expected exactly as written; the rows show that Parse keeps the case ("com12" stays lowercase)
  // and leaves any port-name checks to later code.
  const char* port;
  uint8_t button;  // its bit in the device's button events; 0 for none
  // -1 when the line has no "hold_ms"; 0 is a real value and means a hold of zero milliseconds,
  // not "no hold".
  int holdMs;
  // 0 when the line has no "memory"; given memories run from 1 to 4.
  int memory;
  const char* id;  // the id as compact JSON; null for none
};

// gtest looks up a PrintTo overload for a parameter type and uses it in test names and failure
// output, so a failing row is shown by its request line instead of as raw bytes.
void PrintTo(const ValidCase& c, std::ostream* out) { *out << c.line; }

class ValidRequestTest : public ::testing::TestWithParam<ValidCase> {};

// Parse must succeed, and the error text is printed if it does not. Then every field is compared,
// so a command that sets a field it should leave alone also fails here.
TEST_P(ValidRequestTest, TakesTheCommandAndItsFields) {
  const ValidCase& c = GetParam();
  TServiceRequest request;
  std::string error;
  ASSERT_TRUE(TServiceRequest::Parse(c.line, request, error)) << error;
  EXPECT_EQ(request.command, c.command);
  EXPECT_EQ(request.port, c.port);
  EXPECT_EQ(request.button, c.button);
  EXPECT_EQ(request.holdMs, c.holdMs);
  EXPECT_EQ(request.memory, c.memory);
  // hasId must be true exactly when the line has an "id" member; the row with "id":null shows that
  // a JSON null counts as present.
  EXPECT_EQ(request.hasId, c.id != nullptr);
  if (c.id) {
    // The id is compared as its compact JSON text, so an id of any type, nested ones included, is
    // checked with one string comparison: "7", a quoted string with an escaped quote, "[]" or a
    // whole object.
    EXPECT_EQ(request.id.dump(), c.id);
  }
}

using C = TServiceCommand;
// The buttons' bits in the stack switch's button events.
namespace B {
// Each button has a single bit, from 0x80 for ANT1 down to 0x02 for AUX. No button here uses 0x01,
// and NONE (0) is what a request without a button must leave.
constexpr uint8_t NONE = 0, ANT1 = 0x80, ANT2 = 0x40, ANT3 = 0x20, ANT4 = 0x10, TR = 0x08, BOP = 0x04, AUX = 0x02;
}

// Covers spacing around tokens, ids of every JSON type, unknown members being ignored, the ends of
// the hold range (0 and 10000), memories 1 and 4, "watch" with and without a port, a repeated
// member and a non-ASCII port name, which passes through byte for byte.
INSTANTIATE_TEST_SUITE_P(
    Lines, ValidRequestTest,
    ::testing::Values(
        ValidCase{R"({"cmd":"ports"})", C::PORTS, "", B::NONE, -1, 0, nullptr},
        ValidCase{R"({"id":7,"cmd":"ports"})", C::PORTS, "", B::NONE, -1, 0, "7"},
        ValidCase{R"( { "cmd" : "ports" , "id" : "a\"b" } )", C::PORTS, "", B::NONE, -1, 0, R"("a\"b")"},
        ValidCase{R"({"cmd":"ports","id":null})", C::PORTS, "", B::NONE, -1, 0, "null"},
        ValidCase{R"({"cmd":"ports","id":{"n":[1,2.5,true]}})", C::PORTS, "", B::NONE, -1, 0,
                  R"({"n":[1,2.5,true]})"},
        ValidCase{R"({"cmd":"ports","extra":"ignored"})", C::PORTS, "", B::NONE, -1, 0, nullptr},
        ValidCase{R"({"cmd":"status","port":"COM3"})", C::STATUS, "COM3", B::NONE, -1, 0, nullptr},
        ValidCase{R"({"cmd":"status","port":"com12"})", C::STATUS, "com12", B::NONE, -1, 0, nullptr},
        ValidCase{R"({"cmd":"press","port":"COM3","button":"ant1"})", C::PRESS, "COM3", B::ANT1, -1, 0, nullptr},
        ValidCase{R"({"cmd":"press","port":"COM3","button":"ant2"})", C::PRESS, "COM3", B::ANT2, -1, 0, nullptr},
        ValidCase{R"({"cmd":"press","port":"COM3","button":"ant3"})", C::PRESS, "COM3", B::ANT3, -1, 0, nullptr},
        ValidCase{R"({"cmd":"press","port":"COM3","button":"ant4"})", C::PRESS, "COM3", B::ANT4, -1, 0, nullptr},
        ValidCase{R"({"cmd":"press","port":"COM3","button":"tr"})", C::PRESS, "COM3", B::TR, -1, 0, nullptr},
        ValidCase{R"({"cmd":"press","port":"COM3","button":"bop"})", C::PRESS, "COM3", B::BOP, -1, 0, nullptr},
        ValidCase{R"({"cmd":"press","port":"COM3","button":"aux","hold_ms":0})", C::PRESS, "COM3", B::AUX, 0, 0,
                  nullptr},
        ValidCase{R"({"cmd":"press","port":"COM3","button":"aux","hold_ms":600})", C::PRESS, "COM3", B::AUX, 600,
                  0, nullptr},
        ValidCase{R"({"cmd":"press","port":"COM3","button":"aux","hold_ms":10000})", C::PRESS, "COM3", B::AUX,
                  10000, 0, nullptr},
        ValidCase{R"({"cmd":"recall","port":"COM3","memory":1})", C::RECALL, "COM3", B::NONE, -1, 1, nullptr},
        ValidCase{R"({"cmd":"recall","port":"COM3","memory":4})", C::RECALL, "COM3", B::NONE, -1, 4, nullptr},
        ValidCase{R"({"cmd":"store","port":"COM3","memory":2,"id":[]})", C::STORE, "COM3", B::NONE, -1, 2, "[]"},
        ValidCase{R"({"cmd":"watch"})", C::WATCH, "", B::NONE, -1, 0, nullptr},
        ValidCase{R"({"cmd":"watch","port":"COM3"})", C::WATCH, "COM3", B::NONE, -1, 0, nullptr},
        // A member given twice counts with its last value.
        ValidCase{R"({"cmd":"watch","cmd":"ports"})", C::PORTS, "", B::NONE, -1, 0, nullptr},
        ValidCase{"{\"cmd\":\"status\",\"port\":\"K\xC3\xB6ln\"}", C::STATUS, "K\xC3\xB6ln", B::NONE, -1, 0,
                  nullptr}));

// The requests that change a port, and "devices": the port, the path, the
// kind and whether an entry that is not a link may go.
struct PortChangeCase {
  // The raw request line, which is also what PrintTo shows.
  const char* line;
  TServiceCommand command;
  const char* port;
  // Expected to be empty for every command except "assign".
  const char* path;
  // STACK_SWITCH is expected when the line has no "kind", as the rows for "devices", "assign" and
  // "enable" without a kind show.
  TServiceKind kind;
  // Expected to be false unless the line says "force":true.
  bool force;
};

// Names a failing row by its request line in gtest's output.
void PrintTo(const PortChangeCase& c, std::ostream* out) { *out << c.line; }

class PortChangeRequestTest : public ::testing::TestWithParam<PortChangeCase> {};

// Besides the port-change fields, checks that button and memory stay 0, so these commands cannot
// pick up press or memory values.
TEST_P(PortChangeRequestTest, TakesTheCommandAndItsFields) {
  const PortChangeCase& c = GetParam();
  TServiceRequest request;
  std::string error;
  ASSERT_TRUE(TServiceRequest::Parse(c.line, request, error)) << error;
  EXPECT_EQ(request.command, c.command);
  EXPECT_EQ(request.port, c.port);
  EXPECT_EQ(request.path, c.path);
  EXPECT_EQ(request.kind, c.kind);
  EXPECT_EQ(request.force, c.force);
  EXPECT_EQ(request.button, 0);
  EXPECT_EQ(request.memory, 0);
}

using K = TServiceKind;

// Shows that port names keep their case, that "force" defaults to false, that "kind" accepts
// "stack switch" and "none", and that Parse does not check whether a path exists or is absolute.
INSTANTIATE_TEST_SUITE_P(
    Lines, PortChangeRequestTest,
    ::testing::Values(
        PortChangeCase{R"({"cmd":"devices"})", C::DEVICES, "", "", K::STACK_SWITCH, false},
        PortChangeCase{R"({"cmd":"assign","port":"COM3","path":"/dev/ttyUSB0"})", C::ASSIGN, "COM3", "/dev/ttyUSB0",
                       K::STACK_SWITCH, false},
        PortChangeCase{R"({"cmd":"assign","port":"COM3","path":"/dev/pts/4","force":true})", C::ASSIGN, "COM3",
                       "/dev/pts/4", K::STACK_SWITCH, true},
        // A relative path is the controller's to refuse, with the reason of the port map.
        PortChangeCase{R"({"cmd":"assign","port":"com1","path":"ttyS0","force":false})", C::ASSIGN, "com1", "ttyS0",
                       K::STACK_SWITCH, false},
        PortChangeCase{R"({"cmd":"unassign","port":"COM12"})", C::UNASSIGN, "COM12", "", K::STACK_SWITCH, false},
        PortChangeCase{R"({"cmd":"unassign","port":"COM12","force":true})", C::UNASSIGN, "COM12", "",
                       K::STACK_SWITCH, true},
        PortChangeCase{R"({"cmd":"enable","port":"COM3"})", C::ENABLE, "COM3", "", K::STACK_SWITCH, false},
        PortChangeCase{R"({"cmd":"enable","port":"COM3","kind":"stack switch"})", C::ENABLE, "COM3", "",
                       K::STACK_SWITCH, false},
        PortChangeCase{R"({"cmd":"enable","port":"COM3","kind":"none"})", C::ENABLE, "COM3", "", K::NONE, false},
        PortChangeCase{R"({"cmd":"disable","port":"COM3"})", C::DISABLE, "COM3", "", K::STACK_SWITCH, false}));

// One refused line. The name is used as the test name, so it must be only letters, digits or
// underscores.
struct ErrorCase {
  const char* name;
  // A std::string rather than a const char* so that a row can hold a NUL byte inside the line.
  std::string line;
  // The exact reason the client is given; it is compared in full.
  const char* error;
  const char* id;  // the id still taken from the line, null for none
};

// Prints the case's name instead of its line, which may hold bytes that are not printable.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class RefusedRequestTest : public ::testing::TestWithParam<ErrorCase> {};

// Parse must fail with exactly the listed reason. hasId shows whether the id was still taken: the
// rows keep it for field errors after the object parsed ("NoCommand" keeps 3), and drop it for
// lines that are not JSON or are nested too deeply.
TEST_P(RefusedRequestTest, GivesTheReason) {
  const ErrorCase& c = GetParam();
  TServiceRequest request;
  std::string error;
  EXPECT_FALSE(TServiceRequest::Parse(c.line, request, error));
  EXPECT_EQ(error, c.error);
  EXPECT_EQ(request.hasId, c.id != nullptr);
  if (c.id) {
    EXPECT_EQ(request.id.dump(), c.id);
  }
}

// Builds depth nested empty arrays; for example, Nested(3) is "[[[]]]", six characters and three
// levels.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Shared by every row that is not JSON at all, including the rows with a NUL byte and the one with
// a trailing comment.
const char* const NOT_JSON = "request is not valid JSON";
// Given both for a port that is not a string and for an empty one, for every command that takes a
// port.
const char* const BAD_PORT = "field \"port\" must be a non-empty string";
// Given for every bad hold value alike: negative, above 10000, fractional, too large for any
// integer, a string or a boolean.
const char* const BAD_HOLD = "field \"hold_ms\" must be a whole number of milliseconds from 0 to 10000";
// Given for 0, 5 and a quoted number alike.
const char* const BAD_MEMORY = "field \"memory\" must be 1, 2, 3 or 4";

// Each row fails on one rule. Bad bytes give the UTF-8 reason, not the JSON one. Commands, buttons
// and kinds must match in lowercase exactly. HoldHuge uses the largest unsigned 64-bit value,
// which must be refused rather than wrapped into range. The last argument names each instance
// after its row.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedRequestTest,
    ::testing::Values(
        ErrorCase{"Empty", "", NOT_JSON, nullptr},
        ErrorCase{"Text", "ports", NOT_JSON, nullptr},
        ErrorCase{"Unfinished", R"({"cmd":"ports")", NOT_JSON, nullptr},
        ErrorCase{"TwoObjects", R"({"cmd":"ports"}{"cmd":"ports"})", NOT_JSON, nullptr},
        ErrorCase{"Comment", R"({"cmd":"ports"} // all)", NOT_JSON, nullptr},
        // The JSON library would end its input at the NUL and take the rest for nothing.
        ErrorCase{"NulAfter", std::string(R"({"cmd":"ports"})") + '\0', NOT_JSON, nullptr},
        ErrorCase{"NulThenMore", std::string(R"({"cmd":"ports"})") + '\0' + R"({"cmd":"store"})", NOT_JSON, nullptr},
        ErrorCase{"StrayByte", "{\"cmd\":\"st\xFFtus\"}", "request is not valid UTF-8", nullptr},
        ErrorCase{"Overlong", "{\"cmd\":\"\xC0\xAF\"}", "request is not valid UTF-8", nullptr},
        ErrorCase{"Surrogate", "{\"cmd\":\"\xED\xA0\x80\"}", "request is not valid UTF-8", nullptr},
        ErrorCase{"CutSequence", "{\"cmd\":\"\xE2\x82\"}", "request is not valid UTF-8", nullptr},
        ErrorCase{"Array", R"(["ports"])", "request is not a JSON object", nullptr},
        ErrorCase{"Number", "42", "request is not a JSON object", nullptr},
        ErrorCase{"DeepId", R"({"cmd":"ports","id":)" + Nested(40) + "}", "request is nested too deeply", nullptr},
        ErrorCase{"NoCommand", R"({"id":3})", "missing field \"cmd\"", "3"},
        ErrorCase{"CommandNotText", R"({"cmd":5,"id":"x"})", "field \"cmd\" must be a non-empty string", R"("x")"},
        ErrorCase{"UnknownCommand", R"({"cmd":"reboot","id":1})",
                  "unknown command; the commands are ports, status, press, recall, store, watch, devices, assign, unassign, enable and disable", "1"},
        ErrorCase{"CommandCase", R"({"cmd":"PORTS"})",
                  "unknown command; the commands are ports, status, press, recall, store, watch, devices, assign, unassign, enable and disable", nullptr},
        ErrorCase{"StatusWithoutPort", R"({"cmd":"status"})", "missing field \"port\"", nullptr},
        ErrorCase{"PortNotText", R"({"cmd":"status","port":3})", BAD_PORT, nullptr},
        ErrorCase{"PortEmpty", R"({"cmd":"status","port":""})", BAD_PORT, nullptr},
        ErrorCase{"WatchPortNotText", R"({"cmd":"watch","port":["COM3"]})", BAD_PORT, nullptr},
        ErrorCase{"PressWithoutPort", R"({"cmd":"press","button":"ant1"})", "missing field \"port\"", nullptr},
        ErrorCase{"PressWithoutButton", R"({"cmd":"press","port":"COM3"})", "missing field \"button\"", nullptr},
        ErrorCase{"UnknownButton", R"({"cmd":"press","port":"COM3","button":"ant5"})",
                  "unknown button; the buttons are ant1, ant2, ant3, ant4, tr, bop and aux", nullptr},
        ErrorCase{"ButtonNotText", R"({"cmd":"press","port":"COM3","button":1})",
                  "field \"button\" must be a non-empty string", nullptr},
        ErrorCase{"HoldNegative", R"({"cmd":"press","port":"COM3","button":"tr","hold_ms":-1})", BAD_HOLD, nullptr},
        ErrorCase{"HoldTooLong", R"({"cmd":"press","port":"COM3","button":"tr","hold_ms":10001})", BAD_HOLD,
                  nullptr},
        ErrorCase{"HoldHuge", R"({"cmd":"press","port":"COM3","button":"tr","hold_ms":18446744073709551615})",
                  BAD_HOLD, nullptr},
        ErrorCase{"HoldFraction", R"({"cmd":"press","port":"COM3","button":"tr","hold_ms":700.5})", BAD_HOLD,
                  nullptr},
        ErrorCase{"HoldText", R"({"cmd":"press","port":"COM3","button":"tr","hold_ms":"700"})", BAD_HOLD, nullptr},
        ErrorCase{"HoldTrue", R"({"cmd":"press","port":"COM3","button":"tr","hold_ms":true})", BAD_HOLD, nullptr},
        ErrorCase{"RecallWithoutMemory", R"({"cmd":"recall","port":"COM3"})", "missing field \"memory\"", nullptr},
        ErrorCase{"RecallMemoryZero", R"({"cmd":"recall","port":"COM3","memory":0})", BAD_MEMORY, nullptr},
        ErrorCase{"StoreMemoryFive", R"({"cmd":"store","port":"COM3","memory":5})", BAD_MEMORY, nullptr},
        ErrorCase{"StoreMemoryText", R"({"cmd":"store","port":"COM3","memory":"2"})", BAD_MEMORY, nullptr},
        ErrorCase{"AssignWithoutPort", R"({"cmd":"assign","path":"/dev/ttyUSB0"})", "missing field \"port\"",
                  nullptr},
        ErrorCase{"AssignWithoutPath", R"({"cmd":"assign","port":"COM3","id":4})", "missing field \"path\"", "4"},
        ErrorCase{"AssignPathEmpty", R"({"cmd":"assign","port":"COM3","path":""})",
                  "field \"path\" must be a non-empty string", nullptr},
        ErrorCase{"AssignPathNotText", R"({"cmd":"assign","port":"COM3","path":["/dev/ttyS0"]})",
                  "field \"path\" must be a non-empty string", nullptr},
        ErrorCase{"ForceNotBool", R"({"cmd":"assign","port":"COM3","path":"/dev/ttyS0","force":1})",
                  "field \"force\" must be true or false", nullptr},
        ErrorCase{"UnassignForceText", R"({"cmd":"unassign","port":"COM3","force":"yes"})",
                  "field \"force\" must be true or false", nullptr},
        ErrorCase{"UnassignWithoutPort", R"({"cmd":"unassign"})", "missing field \"port\"", nullptr},
        ErrorCase{"EnableWithoutPort", R"({"cmd":"enable","kind":"none"})", "missing field \"port\"", nullptr},
        ErrorCase{"UnknownKind", R"({"cmd":"enable","port":"COM3","kind":"band decoder"})",
                  "unknown kind; the kinds are stack switch and none", nullptr},
        ErrorCase{"KindCase", R"({"cmd":"enable","port":"COM3","kind":"Stack Switch"})",
                  "unknown kind; the kinds are stack switch and none", nullptr},
        ErrorCase{"KindNotText", R"({"cmd":"enable","port":"COM3","kind":2})",
                  "field \"kind\" must be a non-empty string", nullptr},
        ErrorCase{"DisablePortEmpty", R"({"cmd":"disable","port":""})", BAD_PORT, nullptr}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// Checks the exact boundary: an id nested to one level below MAX_DEPTH, inside the object, is
// accepted. The DeepId row shows that Nested(40) inside the object is refused.
TEST(ServiceRequestTest, NestingUpToTheLimitIsTaken) {
  TServiceRequest request;
  std::string error;
  // The object itself is one level.
  const std::string line = R"({"cmd":"ports","id":)" + Nested(TServiceRequest::MAX_DEPTH - 1) + "}";
  // This is the accepted side of the limit; 100 brackets inside a string in the next call show
  // that the depth count skips string contents.
  ASSERT_TRUE(TServiceRequest::Parse(line, request, error)) << error;
  // Brackets inside strings are text.
  ASSERT_TRUE(TServiceRequest::Parse(R"({"cmd":"ports","id":")" + Nested(100) + R"("})", request, error))
      << error;
}

// Shows the shape of each answer line. The id is written first, with its object keys in sorted
// order ("b" and "a" come back as "a" then "b"). Then come "ok" and, for errors, "error", and
// every line ends with "\n".
TEST(ServiceAnswerTest, EchoesTheIdAndEndsTheLine) {
  TServiceRequest request;
  std::string error;
  ASSERT_TRUE(TServiceRequest::Parse(R"({"id":{"b":[1,"\u00e9"],"a":null},"cmd":"watch"})", request, error));
  EXPECT_EQ(TServiceAnswer::Line(TServiceAnswer::Ok(request)),
            "{\"id\":{\"a\":null,\"b\":[1,\"\xC3\xA9\"]},\"ok\":true}\n");
  EXPECT_EQ(TServiceAnswer::Line(TServiceAnswer::Error(&request, "no")),
            "{\"id\":{\"a\":null,\"b\":[1,\"\xC3\xA9\"]},\"ok\":false,\"error\":\"no\"}\n");
  // With no request there is no id to echo; the quote and the line feed in the message are
  // escaped, so the answer stays on one line.
  EXPECT_EQ(TServiceAnswer::Line(TServiceAnswer::Error(nullptr, "a \"quoted\"\nline")),
            "{\"ok\":false,\"error\":\"a \\\"quoted\\\"\\nline\"}\n");
  // An event line begins with its "event" member. A byte that is not valid UTF-8 in a string
  // member is written as the replacement character rather than making serialization fail.
  TJson event = TServiceAnswer::Event("status");
  event["text"] = std::string("bad \xFF byte");
  EXPECT_EQ(TServiceAnswer::Line(event), "{\"event\":\"status\",\"text\":\"bad \xEF\xBF\xBD byte\"}\n");
}

// ------------------------------------------------------------------ lines

TEST(LineBufferTest, SplitsLinesAndDropsTheirEnds) {
  // The constructor argument is the longest line, in bytes, that the buffer hands out.
  TLineBuffer buffer(16);
  // One chunk holding an LF line, a CRLF line, an empty line and an unfinished "thr".
  const std::string stream = "one\ntwo\r\n\nthr";
  buffer.Append(stream.data(), stream.size());
  std::string line;
  // Next strips the line feed and a carriage return before it; an empty line still comes out as a
  // LINE with empty text.
  ASSERT_EQ(buffer.Next(line), TLineBuffer::LINE);
  EXPECT_EQ(line, "one");
  ASSERT_EQ(buffer.Next(line), TLineBuffer::LINE);
  EXPECT_EQ(line, "two");
  ASSERT_EQ(buffer.Next(line), TLineBuffer::LINE);
  EXPECT_EQ(line, "");
  // "thr" has no line feed yet, so it stays buffered and Next reports NO_LINE.
  EXPECT_EQ(buffer.Next(line), TLineBuffer::NO_LINE);
  // The new bytes join the held "thr": "thr" + "ee" gives "three", and "fo" is left over, which is
  // the 2 that Buffered reports.
  buffer.Append("ee\nfo", 5);
  ASSERT_EQ(buffer.Next(line), TLineBuffer::LINE);
  EXPECT_EQ(line, "three");
  EXPECT_EQ(buffer.Next(line), TLineBuffer::NO_LINE);
  EXPECT_EQ(buffer.Buffered(), 2u);
  // TakeRest hands out an unterminated tail once, for example at the end of the stream; the second
  // call finds nothing and returns false.
  ASSERT_TRUE(buffer.TakeRest(line));
  EXPECT_EQ(line, "fo");
  EXPECT_FALSE(buffer.TakeRest(line));
}

// Uses a limit of 16 to test both sides of the boundary.
TEST(LineBufferTest, TakesALineOfTheLimitAndRefusesOneByteMore) {
  const std::string longest(16, 'x');
  TLineBuffer fits(16);
  // 16 bytes plus CRLF: the carriage return does not count against the limit.
  const std::string withEnd = longest + "\r\n";
  fits.Append(withEnd.data(), withEnd.size());
  std::string line;
  ASSERT_EQ(fits.Next(line), TLineBuffer::LINE);
  EXPECT_EQ(line, longest);

  // Told as soon as the bytes without a line feed pass the limit (and room
  // for a carriage return), not only at the line feed.
  TLineBuffer tooLong(16);
  // Exactly 16 bytes without a line feed are not yet too long, because a carriage return may still
  // follow.
  tooLong.Append(longest.data(), longest.size());
  EXPECT_EQ(tooLong.Next(line), TLineBuffer::NO_LINE);
  // Now 18 bytes are waiting without a line feed, past 16 plus the one byte a carriage return
  // could take, so Next reports TOO_LONG before any line feed arrives.
  tooLong.Append("yy", 2);
  EXPECT_EQ(tooLong.Next(line), TLineBuffer::TOO_LONG);
  // Once too long, the buffer stays so: the later "{}" line is never served and TakeRest gives
  // nothing.
  tooLong.Append("\n{}\n", 4);
  EXPECT_EQ(tooLong.Next(line), TLineBuffer::TOO_LONG);  // for good
  EXPECT_FALSE(tooLong.TakeRest(line));

  TLineBuffer endedTooLong(16);
  // 17 bytes and a line feed: the line is ended, but 17 > 16 and its last byte is no carriage
  // return, so it is refused.
  const std::string seventeen = longest + "y\n";
  endedTooLong.Append(seventeen.data(), seventeen.size());
  EXPECT_EQ(endedTooLong.Next(line), TLineBuffer::TOO_LONG);
}

}  // namespace
