/*
 * Maps a socket request onto the port commands the menus use and turns the reason they return into
 * one answer line: an empty reason is answered as ok, any other as an error carrying it.
 */
#include "port_requests.h"

#include "Nxx_const.h"
#include "ctrl_device.h"
#include "pomrik_port_array.h"
#include "port_commands.h"
#include "service_answer.h"

uint8_t TPortRequests::KindCode(TServiceKind kind) {
  switch (kind) {
    case TServiceKind::STACK_SWITCH: return PT_QDR;
    case TServiceKind::NONE: return PT_NONE;
  }
  // Reached only for a value outside the enumeration, which counts as no kind.
  return PT_NONE;
}

std::string TPortRequests::Carry(TPomrikPortArray& ports, int portNumber, const TServiceRequest& request,
                                 const TActionOrigin& origin) {
  // A negative number never reaches Item, and a null from Item is answered as an unknown port.
  TPomrikPort* port = portNumber >= 0 ? ports.Item(static_cast<size_t>(portNumber)) : nullptr;
  if (port == nullptr) return TServiceAnswer::Line(TServiceAnswer::Error(&request, "unknown port"));

  TPortCommands commands(ports);
  std::string why;
  switch (request.command) {
    case TServiceCommand::ASSIGN:
      why = commands.Assign(*port, request.path, request.force, origin);
      break;
    case TServiceCommand::UNASSIGN:
      why = commands.Unassign(*port, request.force, origin);
      break;
    case TServiceCommand::ENABLE:
      why = commands.Enable(*port, ports.GetCtrlDevices().FindByCode(KindCode(request.kind)), origin);
      break;
    case TServiceCommand::DISABLE:
      why = commands.Disable(*port, origin);
      break;
    // Any other command, such as STATUS or PRESS, is answered with this error and changes nothing.
    default:
      why = "not a request that changes a port";
      break;
  }
  return TServiceAnswer::Line(why.empty() ? TServiceAnswer::Ok(request) : TServiceAnswer::Error(&request, why));
}
