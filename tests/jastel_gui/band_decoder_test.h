// The fixture of the band decoder's GUI tests: the real main window with the
// band decoder as its current device, and short ways to its record and page.
#pragma once

#include <wx/statusbr.h>

#include "Zel_device_page.h"
#include "gui_test_support.h"

class BandDecoderTest : public ConfiguratorTest {
 protected:
  // The band decoder is the kind a new user sees first.
  TDevice_Zel& BandDecoder() { return dynamic_cast<TDevice_Zel&>(frame->CurrentDevice()); }
  TConfiguration_Zel& Configuration() { return *BandDecoder().GetConfiguration_Zel(); }
  TDevicePanel_Zel& Page() {
    return dynamic_cast<TDevicePanel_Zel&>(*BandDecoder().GetDevicePanel());
  }
  wxString StatusLine() { return frame->GetStatusBar()->GetStatusText(1); }
};
