// Pictures drawn at build time (by tools/render_pictures) at the one size a
// program shows them at first, so that it need not draw their SVG at run time.
#pragma once

#include <cstddef>

// Pixels in a row of the same colour. The colour is as wx keeps it in a 32-bit
// bitmap, read through wxAlphaPixelData.
struct TPixelRun {
  unsigned short count;  // 1 to 65535
  unsigned char red, green, blue, alpha;
};

struct TPredrawnPicture {
  const char* name;  // the SVG file's name without extension; null ends the table
  int width, height;
  // The pixels, row by row from the top left, as runs of the same colour:
  // drawings have large even areas, and runs keep the program small.
  const TPixelRun* runs;
  size_t runCount;
};

extern const TPredrawnPicture PREDRAWN_PICTURES[];
