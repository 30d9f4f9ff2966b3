// Pictures drawn at build time (by tools/render_pictures) at the one size a
// program shows them at first, so that it need not draw their SVG at run time.
#pragma once

struct TPredrawnPicture {
  const char* name;  // the SVG file's name without extension; null ends the table
  int width, height;
  // width * height pixels, row by row, each as red, green, blue and alpha in
  // the form wx keeps them in a 32-bit bitmap (as read through wxAlphaPixelData).
  const unsigned char* pixels;
};

extern const TPredrawnPicture PREDRAWN_PICTURES[];
