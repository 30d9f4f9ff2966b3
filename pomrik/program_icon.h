// The controller's icon "pomrik", drawn from the SVG compiled into the program.
#pragma once

#include <wx/iconbndl.h>

class TProgramIcon {
 public:
  // The icon at the sizes task bars and window lists use; empty when the
  // picture is missing.
  static wxIconBundle Icons();
};
