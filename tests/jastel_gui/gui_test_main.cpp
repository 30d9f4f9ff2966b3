// The configurator's GUI tests run inside the real application's main loop,
// under Xvfb, with HOME and the XDG folders pointing at a fresh temporary folder.
#include "gui_test_support.h"

wxIMPLEMENT_APP_NO_MAIN(TTestApp);

int main(int argc, char** argv) { return GuiTestMain(argc, argv, "jastel"); }
