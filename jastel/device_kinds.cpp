#include "device_kinds.h"

#include "Nxx_const.h"
#include "Qdr_device_page.h"

void CreateDevicesList(TDeviceArray& devices) {
  // The band decoder's model is not part of this build yet: its entry is a
  // plain one that shows an empty page and refuses commands politely.
  devices.Add(new TDevice(PT_ZEL));
  devices.Add(new TDevice_Qdr());
}
