/*
 * Builds the JSON objects the control socket sends and turns each into one line.
 */
#include "service_answer.h"

namespace {

TJson WithId(const TServiceRequest* request) {
  TJson object = TJson::object();
  // Set first, so the ordered object writes the id ahead of every other member.
  if (request != nullptr && request->hasId) object["id"] = request->id;
  return object;
}

}  // namespace

TJson TServiceAnswer::Ok(const TServiceRequest& request) {
  TJson answer = WithId(&request);
  answer["ok"] = true;
  return answer;
}

TJson TServiceAnswer::Error(const TServiceRequest* request, const std::string& reason) {
  TJson answer = WithId(request);
  answer["ok"] = false;
  answer["error"] = reason;
  return answer;
}

TJson TServiceAnswer::Event(const char* name) {
  TJson event = TJson::object();
  event["event"] = name;
  return event;
}

std::string TServiceAnswer::Line(const TJson& object) {
  // Indent -1 gives one compact line, and with ensure_ascii off UTF-8 text stays as it is.
  return object.dump(-1, ' ', false, TJson::error_handler_t::replace) + "\n";
}
