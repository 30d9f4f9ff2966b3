// The device kinds the configurator knows, in their fixed order. Each entry
// makes its kind's page and advanced-settings dialog.
#pragma once

#include "device.h"

// Appends "Zeltrix" (index 0, the kind a new user sees first) and "Quadrix".
void CreateDevicesList(TDeviceArray& devices);
