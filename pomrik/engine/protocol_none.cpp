/*
 * Each override ignores its port and object and returns an empty wxString, the success result,
 * without any line traffic.
 */
#include "protocol_none.h"

wxString TProtocol_none::ReadCfgFromDevice(TComPort, TConfiguration*) { return wxString(); }
wxString TProtocol_none::WriteCfgToDevice(TComPort, TConfiguration*) { return wxString(); }
wxString TProtocol_none::GetStatusFromDevice(TComPort, TStatus*) { return wxString(); }
wxString TProtocol_none::SendEventToDevice(TComPort, TEvent*) { return wxString(); }
