#include "tt_box_sizer.h"

#include <algorithm>
#include <cstdint>

void TTBoxSizer::RepositionChildren(const wxSize&) { RecalcSizes(); }

namespace {

int Major(bool horizontal, const wxSize& size) { return horizontal ? size.x : size.y; }

}  // namespace

std::vector<int> TTBoxSizer::Lengths(int length) const {
  const bool horizontal = m_orient == wxHORIZONTAL;
  int64_t stretch = 0;  // S: the proportions of the shown items
  int fixed = 0;        // F: the items without proportion
  for (const wxSizerItem* item : m_children) {
    if (!item->IsShown()) continue;
    if (item->GetProportion() > 0)
      stretch += item->GetProportion();
    else
      fixed += Major(horizontal, item->GetMinSizeWithBorder());
  }
  int64_t unit = 0, rest = 0;
  if (stretch > 0) {
    // Below its minimum size the window has no free space, not a negative one.
    const int64_t freeSpace = std::max(0, length - fixed);
    unit = freeSpace / stretch;
    rest = freeSpace % stretch;
  }

  std::vector<int> lengths;
  int64_t stretchLeft = stretch, restLeft = rest;
  for (const wxSizerItem* item : m_children) {
    if (!item->IsShown()) continue;
    const int proportion = item->GetProportion();
    int itemLength = Major(horizontal, item->GetMinSizeWithBorder());
    if (proportion > 0) {
      const int64_t extra = restLeft * proportion / stretchLeft;
      stretchLeft -= proportion;
      restLeft -= extra;
      itemLength = static_cast<int>(unit * proportion + extra);
    }
    lengths.push_back(itemLength);
  }
  return lengths;
}

wxSize TTBoxSizer::CalcMin() {
  wxSize minimum = wxBoxSizer::CalcMin();
  const bool horizontal = m_orient == wxHORIZONTAL;
  int& length = horizontal ? minimum.x : minimum.y;
  std::vector<int> needed;
  int stretch = 0;
  for (const wxSizerItem* item : m_children) {
    if (!item->IsShown()) continue;
    needed.push_back(item->GetProportion() > 0 ? Major(horizontal, item->GetMinSizeWithBorder()) : 0);
    stretch += item->GetProportion();
  }
  // The box sizer's minimum shares the room out in fractions of a pixel:
  // handed out in whole pixels, it may leave an item a pixel short. Each
  // pixel more goes to some item; the room of a whole unit more gives every
  // item at least what it had.
  const auto fits = [this, &needed](int atLength) {
    const std::vector<int> lengths = Lengths(atLength);
    for (size_t i = 0; i < lengths.size() && i < needed.size(); ++i)
      if (lengths[i] < needed[i]) return false;
    return true;
  };
  for (int more = 0; more < stretch && !fits(length); ++more) ++length;
  return minimum;
}

void TTBoxSizer::RecalcSizes() {
  if (m_children.IsEmpty()) return;
  const bool horizontal = m_orient == wxHORIZONTAL;
  const auto minor = [horizontal](const wxSize& size) { return horizontal ? size.y : size.x; };
  const std::vector<int> lengths = Lengths(Major(horizontal, m_size));

  const int crossSize = minor(m_size);
  const int crossStart = horizontal ? m_position.y : m_position.x;
  int position = horizontal ? m_position.x : m_position.y;
  size_t shown = 0;
  for (wxSizerItem* item : m_children) {
    if (!item->IsShown()) continue;
    const wxSize minimum = item->GetMinSizeWithBorder();
    const int length = lengths[shown++];

    const int flags = item->GetFlag();
    int breadth = crossSize;
    int crossPosition = crossStart;
    if (!(flags & (wxEXPAND | wxSHAPED))) {
      breadth = minor(minimum);
      const int room = std::max(0, crossSize - breadth);
      const int endFlag = horizontal ? wxALIGN_BOTTOM : wxALIGN_RIGHT;
      const int middleFlag = horizontal ? wxALIGN_CENTER_VERTICAL : wxALIGN_CENTER_HORIZONTAL;
      if (flags & endFlag)
        crossPosition += room;
      else if (flags & middleFlag)
        crossPosition += room / 2;
    }

    if (horizontal)
      item->SetDimension(wxPoint(position, crossPosition), wxSize(length, breadth));
    else
      item->SetDimension(wxPoint(crossPosition, position), wxSize(breadth, length));
    position += length;
  }
}
