// A box sizer that hands out the free space by proportion without losing the
// rounding remainder: the remainder is spread over the proportional items in
// order, so rows built with the same proportions line up to the pixel and
// always fill the row. Minimum sizes are the box sizer's own.
#pragma once

#include <wx/sizer.h>

class TTBoxSizer : public wxBoxSizer {
 public:
  explicit TTBoxSizer(int orientation) : wxBoxSizer(orientation) {}

  // Places the items within the sizer's current position and size.
  void RecalcSizes() override;

 protected:
  // A box sizer places its items here, not in RecalcSizes: route it to ours.
  void RepositionChildren(const wxSize& minSize) override;
};
