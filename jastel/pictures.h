// Every picture of the configurator comes from here: the SVG drawings compiled
// into the program, rendered at the size each place asks for. At its design
// size (the catalogue's) a picture comes ready drawn by the build, the same
// pixels the SVG renderer would draw, so the first windows draw no SVG.
#pragma once

#include <wx/bmpbndl.h>
#include <wx/gdicmn.h>
#include <wx/iconbndl.h>
#include <wx/string.h>

#include <vector>

class TPictures {
 public:
  // Names and design sizes of the pictures the program carries: the table
  // the build drew them into.
  struct TPictureSize {
    const char* name;
    wxSize size;
  };
  static const std::vector<TPictureSize>& Catalogue();

  // The picture drawn at `size` (and at any scale the screen needs); an
  // invalid bundle when the program carries no picture of that name.
  static wxBitmapBundle Bundle(const wxString& name, const wxSize& size);
  // The picture at its design size, or an invalid bundle for an unknown name.
  static wxBitmapBundle Bundle(const wxString& name);
  // The program icon "jastel" at the sizes window lists and title bars use.
  static wxIconBundle ProgramIcons();
};
