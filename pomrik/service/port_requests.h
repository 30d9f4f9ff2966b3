// The control socket's requests that change the ports (assign, unassign,
// enable, disable), carried out on the controller's thread by the code the
// window's menus use, and answered.
#pragma once

#include <string>

#include "action_origin.h"
#include "service_request.h"

class TPomrikPortArray;

class TPortRequests {
 public:
  // The answer line to `request` for the port numbered `portNumber` (0 for COM1).
  static std::string Carry(TPomrikPortArray& ports, int portNumber, const TServiceRequest& request,
                           const TActionOrigin& origin);
  // The product-type code of the kind a request names.
  static uint8_t KindCode(TServiceKind kind);
};
