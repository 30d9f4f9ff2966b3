#include "pictures.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/rawbmp.h>

#include <cstring>

#include "embedded_pictures.h"
#include "predrawn_pictures.h"

namespace {

// Names compare as bytes: converting each table entry to a wxString would cost
// more than the rest of the look-up.
const TEmbeddedPicture* Find(const char* name) {
  for (const TEmbeddedPicture* picture = EMBEDDED_PICTURES; picture->name; ++picture)
    if (std::strcmp(name, picture->name) == 0) return picture;
  return nullptr;
}

const TPredrawnPicture* FindPredrawn(const char* name) {
  for (const TPredrawnPicture* picture = PREDRAWN_PICTURES; picture->name; ++picture)
    if (std::strcmp(name, picture->name) == 0) return picture;
  return nullptr;
}

wxSize DesignSize(const TPredrawnPicture& picture) { return wxSize(picture.width, picture.height); }

// A picture the build has drawn at its design size with wx's own SVG renderer.
// At that size the bitmap is made from the stored pixels, the very bitmap the
// renderer would make, without parsing or drawing the SVG; any other size (a
// screen scaled twice, a window icon) is drawn from the SVG as before.
class TPredrawnPictureBundle : public wxBitmapBundleImpl {
 public:
  TPredrawnPictureBundle(const TEmbeddedPicture& svg, const TPredrawnPicture& predrawn)
      : svg(svg), predrawn(predrawn), size(predrawn.width, predrawn.height) {}

  wxSize GetDefaultSize() const override { return size; }
  // As wx's own SVG bundle answers: it draws at any scale.
  wxSize GetPreferredBitmapSizeAtScale(double scale) const override { return size * scale; }

  wxBitmap GetBitmap(const wxSize& wanted) override {
    if (wanted == size) {
      if (!predrawnBitmap.IsOk()) predrawnBitmap = FromPixels();
      if (predrawnBitmap.IsOk()) return predrawnBitmap;
    }
    // This overload copies the text before nanosvg parses it in place.
    if (!drawing.IsOk()) drawing = wxBitmapBundle::FromSVG(svg.svg, size);
    return drawing.GetBitmap(wanted);
  }

 private:
  // The stored pixels written back the way the build read them; an invalid
  // bitmap when the runs do not cover the picture exactly.
  wxBitmap FromPixels() const {
    wxBitmap bitmap(size, 32);
    wxAlphaPixelData data(bitmap);
    if (!data) return wxBitmap();
    size_t next = 0;
    const TPixelRun* run = nullptr;
    unsigned left = 0;
    wxAlphaPixelData::Iterator row(data);
    for (int y = 0; y < size.y; ++y) {
      wxAlphaPixelData::Iterator pixel = row;
      for (int x = 0; x < size.x; ++x, ++pixel, --left) {
        while (left == 0) {
          if (next == predrawn.runCount) return wxBitmap();
          run = &predrawn.runs[next++];
          left = run->count;
        }
        pixel.Red() = run->red;
        pixel.Green() = run->green;
        pixel.Blue() = run->blue;
        pixel.Alpha() = run->alpha;
      }
      row.OffsetY(data, 1);
    }
    if (left != 0 || next != predrawn.runCount) return wxBitmap();
    return bitmap;
  }

  const TEmbeddedPicture& svg;
  const TPredrawnPicture& predrawn;
  const wxSize size;
  wxBitmap predrawnBitmap;
  wxBitmapBundle drawing;
};

// The picture `name` (UTF-8) drawn at `size`; invalid when the program has none.
wxBitmapBundle PictureBundle(const char* name, const wxSize& size) {
  const TEmbeddedPicture* picture = Find(name);
  if (!picture) return wxBitmapBundle();
  const TPredrawnPicture* predrawn = FindPredrawn(name);
  if (predrawn && DesignSize(*predrawn) == size)
    return wxBitmapBundle::FromImpl(new TPredrawnPictureBundle(*picture, *predrawn));
  // This overload copies the text before nanosvg parses it in place.
  return wxBitmapBundle::FromSVG(picture->svg, size);
}

}  // namespace

const std::vector<TPictures::TPictureSize>& TPictures::Catalogue() {
  static const std::vector<TPictureSize> catalogue = [] {
    std::vector<TPictureSize> entries;
    for (const TPredrawnPicture* picture = PREDRAWN_PICTURES; picture->name; ++picture)
      entries.push_back({picture->name, DesignSize(*picture)});
    return entries;
  }();
  return catalogue;
}

wxBitmapBundle TPictures::Bundle(const wxString& name, const wxSize& size) {
  return PictureBundle(name.utf8_str().data(), size);
}

wxBitmapBundle TPictures::Bundle(const wxString& name) {
  const wxScopedCharBuffer utf8 = name.utf8_str();
  const TPredrawnPicture* predrawn = FindPredrawn(utf8.data());
  return predrawn ? PictureBundle(utf8.data(), DesignSize(*predrawn)) : wxBitmapBundle();
}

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
