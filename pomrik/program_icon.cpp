/*
 * Builds the program's icon bundle by rendering the embedded picture named "pomrik" at five square
 * sizes.
 */
#include "program_icon.h"

#include <wx/bmpbndl.h>
#include <wx/icon.h>

#include <cstring>

#include "embedded_pictures.h"

wxIconBundle TProgramIcon::Icons() {
  wxIconBundle icons;
  // The table ends at an entry with no name, and only the first match is used.
  for (const TEmbeddedPicture* picture = EMBEDDED_PICTURES; picture->name; ++picture) {
    if (std::strcmp(picture->name, "pomrik") != 0) continue;
    // This overload copies the text before nanosvg parses it in place.
    const wxBitmapBundle bundle = wxBitmapBundle::FromSVG(picture->svg, wxSize(64, 64));
    if (!bundle.IsOk()) break;
    for (int side : {16, 24, 32, 48, 64}) {
      wxIcon icon;
      icon.CopyFromBitmap(bundle.GetBitmap(wxSize(side, side)));
      // A size that fails to convert is left out.
      if (icon.IsOk()) icons.AddIcon(icon);
    }
    break;
  }
  return icons;
}
