#include "tt_box_sizer.h"

#include <algorithm>
#include <cstdint>

void TTBoxSizer::RepositionChildren(const wxSize&) { RecalcSizes(); }

void TTBoxSizer::RecalcSizes() {
  if (m_children.IsEmpty()) return;
  const bool horizontal = m_orient == wxHORIZONTAL;
  const auto major = [horizontal](const wxSize& size) { return horizontal ? size.x : size.y; };
  const auto minor = [horizontal](const wxSize& size) { return horizontal ? size.y : size.x; };

  int64_t stretch = 0;  // S: the proportions of the shown items
  int fixed = 0;        // F: the items without proportion
  for (const wxSizerItem* item : m_children) {
    if (!item->IsShown()) continue;
    if (item->GetProportion() > 0)
      stretch += item->GetProportion();
    else
      fixed += major(item->GetMinSizeWithBorder());
  }
  int64_t unit = 0, rest = 0;
  if (stretch > 0) {
    // Below its minimum size the window has no free space, not a negative one.
    const int64_t freeSpace = std::max(0, major(m_size) - fixed);
    unit = freeSpace / stretch;
    rest = freeSpace % stretch;
  }

  const int crossSize = minor(m_size);
  const int crossStart = horizontal ? m_position.y : m_position.x;
  int position = horizontal ? m_position.x : m_position.y;
  int64_t stretchLeft = stretch, restLeft = rest;
  for (wxSizerItem* item : m_children) {
    if (!item->IsShown()) continue;
    const wxSize minimum = item->GetMinSizeWithBorder();
    const int proportion = item->GetProportion();
    int length = major(minimum);
    if (proportion > 0) {
      const int64_t extra = restLeft * proportion / stretchLeft;
      stretchLeft -= proportion;
      restLeft -= extra;
      length = static_cast<int>(unit * proportion + extra);
    }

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
