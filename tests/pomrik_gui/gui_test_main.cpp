// The controller's GUI tests run inside the real application's main loop,
// under Xvfb, with HOME and the XDG folders pointing at a fresh temporary folder.
#include "gui_test_support.h"

wxIMPLEMENT_APP_NO_MAIN(TTestApp);

// Not a single serial device of the machine: every port leads nowhere until a
// test links a simulated device to it.
int main(int argc, char** argv) { return GuiTestMain(argc, argv, "pomrik", BlockRealSerialPorts); }
