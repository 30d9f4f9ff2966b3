/*
 * Fills the kind list with the fallback first, so FindByCode can fall back to it.
 */
#include "controller_kinds.h"

#include "Qdr_ctrl_device.h"
#include "none_ctrl_device.h"

void CreateCtrlDevicesList(TCtrlDeviceArray& kinds) {
  kinds.Add(new TCtrlDevice_none());
  kinds.Add(new TCtrlDevice_Qdr());
}
