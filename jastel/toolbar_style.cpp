#include "toolbar_style.h"

#include <wx/defs.h>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

namespace {

#ifdef __WXGTK3__
// The few GTK calls needed, found in the GTK library the toolkit has loaded,
// so that the build needs no GTK headers of its own.
using CssProviderNew = void* (*)();
using CssProviderLoadFromData = int (*)(void* provider, const char* data, long length, void** error);
using ScreenGetDefault = void* (*)();
using AddProviderForScreen = void (*)(void* screen, void* provider, unsigned priority);
using ObjectUnref = void (*)(void* object);

// GTK_STYLE_PROVIDER_PRIORITY_APPLICATION
constexpr unsigned APPLICATION_PRIORITY = 600;

template <typename Function>
Function Find(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}
#endif

}  // namespace

bool TToolBarStyle::SkipHiddenRadioIndicatorPictures() {
#ifdef __WXGTK3__
  const auto providerNew = Find<CssProviderNew>("gtk_css_provider_new");
  const auto loadFromData = Find<CssProviderLoadFromData>("gtk_css_provider_load_from_data");
  const auto defaultScreen = Find<ScreenGetDefault>("gdk_screen_get_default");
  const auto addForScreen = Find<AddProviderForScreen>("gtk_style_context_add_provider_for_screen");
  const auto unref = Find<ObjectUnref>("g_object_unref");
  if (!providerNew || !loadFromData || !defaultScreen || !addForScreen || !unref) return false;
  void* screen = defaultScreen();
  if (screen == nullptr) return false;
  void* provider = providerNew();
  if (provider == nullptr) return false;
  const bool loaded = loadFromData(provider, "toolbar radio { -gtk-icon-source: none; }", -1, nullptr) != 0;
  if (loaded) addForScreen(screen, provider, APPLICATION_PRIORITY);
  unref(provider);  // the screen keeps its own reference
  return loaded;
#else
  return false;
#endif
}
