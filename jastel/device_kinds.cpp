/*
 * Fills the catalogue with two kinds, in order: Zeltrix, then Quadrix.
 */
#include "device_kinds.h"

#include "Qdr_device_page.h"
#include "Zel_device_page.h"

void CreateDevicesList(TDeviceArray& devices) {
  devices.Add(new TDevice_Zel());
  devices.Add(new TDevice_Qdr());
}
