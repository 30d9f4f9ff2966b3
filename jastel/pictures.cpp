#include "pictures.h"

#include <wx/icon.h>

#include <cstring>

#include "embedded_pictures.h"

namespace {

const TEmbeddedPicture* Find(const wxString& name) {
  for (const TEmbeddedPicture* picture = EMBEDDED_PICTURES; picture->name; ++picture)
    if (name == picture->name) return picture;
  return nullptr;
}

}  // namespace

const std::vector<TPictures::TPictureSize>& TPictures::Catalogue() {
  static const std::vector<TPictureSize> catalogue = {
      {"jastel", wxSize(64, 64)},
      {"jastel_resetcfg", wxSize(24, 24)},
      {"jastel_loadcfg", wxSize(24, 24)},
      {"jastel_savecfg", wxSize(24, 24)},
      {"jastel_readcfg", wxSize(24, 24)},
      {"jastel_writecfg", wxSize(24, 24)},
      {"jastel_advcfg", wxSize(24, 24)},
      {"jastel_readver", wxSize(24, 24)},
      {"jastel_upgfirm", wxSize(24, 24)},
      {"Zel_1", wxSize(24, 24)},
      {"Zel_2", wxSize(24, 24)},
      {"Zel_photo", wxSize(254, 106)},
      {"Zel_jumpergnd", wxSize(12, 36)},
      {"Zel_jumperplus", wxSize(12, 36)},
      {"Qdr_1", wxSize(24, 24)},
      {"Qdr_2", wxSize(24, 24)},
      {"Qdr_photo", wxSize(255, 150)},
      {"zarvelin_logo", wxSize(144, 24)},
  };
  return catalogue;
}

wxBitmapBundle TPictures::Bundle(const wxString& name, const wxSize& size) {
  const TEmbeddedPicture* picture = Find(name);
  if (!picture) return wxBitmapBundle();
  // This overload copies the text before nanosvg parses it in place.
  return wxBitmapBundle::FromSVG(picture->svg, size);
}

wxBitmapBundle TPictures::Bundle(const wxString& name) {
  for (const TPictureSize& entry : Catalogue())
    if (name == entry.name) return Bundle(name, entry.size);
  return wxBitmapBundle();
}

bool TPictures::Exists(const wxString& name) { return Find(name) != nullptr; }

wxIconBundle TPictures::ProgramIcons() {
  wxIconBundle icons;
  const wxBitmapBundle bundle = Bundle("jastel", wxSize(64, 64));
  if (!bundle.IsOk()) return icons;
  // Window icons stay small: the desktop takes larger ones from the installed
  // scalable icon, and every pixel drawn here delays the first window.
  for (int side : {16, 24, 32, 48, 64}) {
    wxIcon icon;
    icon.CopyFromBitmap(bundle.GetBitmap(wxSize(side, side)));
    if (icon.IsOk()) icons.AddIcon(icon);
  }
  return icons;
}
