// A box sizer that hands out the free space by proportion without losing the
// rounding remainder: the remainder is spread over the proportional items in
// order, so rows built with the same proportions line up to the pixel and
// always fill the row. The minimum size is the box sizer's own, grown where
// whole pixels handed out by proportion would leave an item short of its own.
#pragma once

#include <wx/sizer.h>

#include <vector>

class TTBoxSizer : public wxBoxSizer {
 public:
  explicit TTBoxSizer(int orientation) : wxBoxSizer(orientation) {}

  // Places the items within the sizer's current position and size.
  void RecalcSizes() override;
  wxSize CalcMin() override;

 protected:
  // A box sizer places its items here, not in RecalcSizes: route it to ours.
  void RepositionChildren(const wxSize& minSize) override;

 private:
  // The length along the main axis of each shown item, in order, when the
  // sizer is `length` long.
  std::vector<int> Lengths(int length) const;
};
