// The envelope of what the control socket sends: an answer echoes the
// request's id and says "ok"; an event names itself. Each goes out as one
// line of compact JSON.
#pragma once

#include <string>

#include "service_request.h"

class TServiceAnswer {
 public:
  // {"id":…,"ok":true}, the id only when the request had one; the caller adds
  // the command's own members.
  static TJson Ok(const TServiceRequest& request);
  // {"id":…,"ok":false,"error":reason}; no id without a request.
  static TJson Error(const TServiceRequest* request, const std::string& reason);
  // {"event":name}, to be filled further.
  static TJson Event(const char* name);
  // The object as one line with its line feed. Text that is not UTF-8 is
  // replaced, never refused, so that a line always goes out.
  static std::string Line(const TJson& object);
};
