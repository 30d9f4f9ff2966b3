// How the toolkit draws the configurator's toolbar on GTK.
#pragma once

class TToolBarStyle {
 public:
  // GTK shows a radio tool as a plain toggle button and never draws its round
  // indicator, yet the theme gives that hidden indicator a picture: an SVG,
  // for which GTK loads its whole SVG library while the first window is being
  // sized. This rule gives the hidden indicator no picture, which changes
  // nothing that is drawn. Call once the toolkit is up, before the toolbar
  // exists; false where it does not apply (no GTK 3).
  static bool SkipHiddenRadioIndicatorPictures();
};
