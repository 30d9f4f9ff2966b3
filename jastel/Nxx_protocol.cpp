/*
 * Answers the four configuration, status and event requests of this device kind with one fixed
 * refusal message, without using the port.
 */
#include "Nxx_protocol.h"

namespace {

const char* const NOT_SUPPORTED =
    "This device kind is not supported by this version of the configurator yet.";

}  // namespace

wxString TProtocol_Nxx::ReadCfgFromDevice(TComPort, TConfiguration*) { return NOT_SUPPORTED; }
wxString TProtocol_Nxx::WriteCfgToDevice(TComPort, TConfiguration*) { return NOT_SUPPORTED; }
wxString TProtocol_Nxx::GetStatusFromDevice(TComPort, TStatus*) { return NOT_SUPPORTED; }
wxString TProtocol_Nxx::SendEventToDevice(TComPort, TEvent*) { return NOT_SUPPORTED; }
