#include "font_start.h"

#include <wx/defs.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

bool TFontStart::BeginReadingFonts() {
#ifdef __WXGTK__
  // Found in the library the toolkit has loaded, so that the build needs no
  // headers of its own. The map belongs to the library: it is not released.
  using FontMapGetDefault = void* (*)();
  const auto getDefault =
      reinterpret_cast<FontMapGetDefault>(dlsym(RTLD_DEFAULT, "pango_cairo_font_map_get_default"));
  return getDefault != nullptr && getDefault() != nullptr;
#else
  return false;
#endif
}
