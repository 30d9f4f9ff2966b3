// Arbitrary bytes as the controller's control socket receives them: split
// into lines at any place, each line parsed as a request. A request taken
// has its fields within their ranges; every answer the service would send
// is one line of valid JSON that echoes the request's id unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "line_buffer.h"
#include "service_answer.h"
#include "service_request.h"

namespace {

using fuzz_support::Check;

// Small, so that the inputs reach the limit and the lines longer than it.
constexpr size_t MAX_LINE = 512;
// Requests looked at per input: the cost of an input grows with its lines,
// and a few lines already show how lines follow one another.
constexpr int MAX_REQUESTS = 4;

// Parsing the answer back costs as much as the request did: a sampled share.
bool parseAnswers = false;

void CheckAnswerLine(const std::string& line, const TServiceRequest& request) {
  Check(!line.empty() && line.back() == '\n');
  Check(line.find('\n') == line.size() - 1);
  if (!parseAnswers) return;
  const TRequestJson parsed = TRequestJson::parse(line, nullptr, false);
  Check(parsed.is_object());
  Check(parsed.contains("id") == request.hasId);
  if (request.hasId) Check(parsed["id"] == request.id);
}

void CheckRequest(const std::string& line) {
  TServiceRequest request;
  std::string error;
  if (!TServiceRequest::Parse(line, request, error)) {
    Check(!error.empty());
    CheckAnswerLine(TServiceAnswer::Line(TServiceAnswer::Error(&request, error)), request);
    return;
  }
  Check(request.holdMs >= -1 && request.holdMs <= TServiceRequest::MAX_HOLD_MS);
  switch (request.command) {
    case TServiceCommand::PORTS:
    case TServiceCommand::WATCH:
    case TServiceCommand::DEVICES:
      break;
    case TServiceCommand::ASSIGN:
      Check(!request.path.empty());
      [[fallthrough]];
    case TServiceCommand::UNASSIGN:
    case TServiceCommand::ENABLE:
    case TServiceCommand::DISABLE:
      Check(!request.port.empty());
      break;
    case TServiceCommand::RECALL:
    case TServiceCommand::STORE:
      Check(request.memory >= 1 && request.memory <= TServiceRequest::MEMORY_COUNT);
      [[fallthrough]];
    case TServiceCommand::STATUS:
    case TServiceCommand::PRESS:
      Check(!request.port.empty());
      break;
  }
  Check(*TServiceRequest::CommandName(request.command) != '\0');
  Check(*TServiceRequest::KindName(request.kind) != '\0');
  // Only what may replace a file of the user's own is forced.
  Check(!request.force || request.command == TServiceCommand::ASSIGN || request.command == TServiceCommand::UNASSIGN);
  // A press names one of the buttons; nothing else names any.
  Check((*TServiceRequest::ButtonName(request.button) != '\0') == (request.command == TServiceCommand::PRESS));
  CheckAnswerLine(TServiceAnswer::Line(TServiceAnswer::Ok(request)), request);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte: how many bytes each read brings (1 to 256).
  const size_t chunk = static_cast<size_t>(data[0]) + 1;
  parseAnswers = fuzz_support::Sampled(fuzz_support::InputHash(data, size), fuzz_support::ANSWER_LANE,
                                       fuzz_support::ANSWER_ONE_IN);
  ++data;
  --size;
  int requests = 0;
  TLineBuffer buffer(MAX_LINE);
  std::string line;
  bool tooLong = false;
  for (size_t at = 0; at < size && !tooLong && requests < MAX_REQUESTS; at += chunk) {
    const size_t count = size - at < chunk ? size - at : chunk;
    buffer.Append(reinterpret_cast<const char*>(data) + at, count);
    while (requests < MAX_REQUESTS) {
      const TLineBuffer::TNext next = buffer.Next(line);
      if (next == TLineBuffer::NO_LINE) break;
      if (next == TLineBuffer::TOO_LONG) {
        tooLong = true;
        break;
      }
      Check(line.size() <= MAX_LINE && line.find('\n') == std::string::npos);
      CheckRequest(line);
      ++requests;
    }
  }
  if (!tooLong && requests < MAX_REQUESTS && buffer.TakeRest(line)) {
    Check(line.size() <= MAX_LINE);
    CheckRequest(line);
  }
  return 0;
}
