// The device kinds the controller knows, in their fixed order.
#pragma once

#include "ctrl_device.h"

// Appends "No device" (index 0, the fallback) and "Quadrix".
void CreateCtrlDevicesList(TCtrlDeviceArray& kinds);
