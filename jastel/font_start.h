// The system's font list, read in the background while the first window is
// being built.
#pragma once

class TFontStart {
 public:
  // The text layout library reads the whole font configuration on a thread of
  // its own, but only once the first text is measured, and that measurement
  // then waits for it. Asking for the font map at start-up begins the reading
  // at once, so that it runs beside the theme loading and the building of the
  // window instead. Call once the toolkit is up; false where it does not apply
  // (no GTK, or no such library loaded).
  static bool BeginReadingFonts();
};
