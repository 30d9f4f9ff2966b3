#include "window_fit.h"

#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/ctrlsub.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <vector>

namespace {

// A label that shortens itself with "..." where its room ends.
bool Ellipsizes(const wxWindow* window) {
  const auto* text = dynamic_cast<const wxStaticText*>(window);
  return text && text->HasFlag(wxST_ELLIPSIZE_START | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_END);
}

// wx's best width for a list without rows is a default, not a need: it has
// nothing to show.
bool IsEmptyList(const wxWindow* window) {
  const auto* list = dynamic_cast<const wxItemContainerImmutable*>(window);
  return list && list->IsEmpty();
}

// The frame places its menu, tool and status bars itself, around the client area.
bool IsFrameBar(const wxWindow* parent, const wxWindow* child) {
  const auto* frame = dynamic_cast<const wxFrame*>(parent);
  return frame && (child == frame->GetMenuBar() ||
                   child == frame->GetToolBar() || child == frame->GetStatusBar());
}

wxString Describe(const wxWindow* window) {
  wxString label = window->GetLabel().BeforeFirst('\n');
  if (label.length() > 40) label = label.Left(40) + "...";
  return wxString::Format("%s \"%s\"", window->GetClassInfo()->GetClassName(), label);
}

wxString Size(const wxSize& size) { return wxString::Format("%dx%d", size.x, size.y); }

// `area`: where the children must lie, on the screen.
void CheckChildren(wxWindow* parent, const wxRect& area, const wxString& path, wxArrayString& faults);

// The client area of `window` on the screen. wx gives a notebook page's
// position relative to the dialog, so screen positions are compared.
wxRect ClientArea(wxWindow* window) {
  return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

void CheckChildren(wxWindow* parent, const wxRect& area, const wxString& path, wxArrayString& faults) {
  std::vector<wxWindow*> children;
  if (auto* book = dynamic_cast<wxBookCtrlBase*>(parent)) {
    if (wxWindow* page = book->GetCurrentPage()) children.push_back(page);
  } else {
    for (wxWindow* child : parent->GetChildren())
      if (!child->IsTopLevel()) children.push_back(child);
  }
  for (wxWindow* child : children) {
    if (!child->IsShown()) continue;
    const wxString where = path + " > " + Describe(child);
    const wxRect rect = child->GetScreenRect();
    // wx places a GTK group box's own rectangle below its label; what it
    // holds is checked against the window the box lies in. A window of no
    // size (a focus holder) takes no room anywhere.
    const auto* box = dynamic_cast<wxStaticBox*>(child);
    if (!box && !IsFrameBar(parent, child) && !rect.IsEmpty() && !area.Contains(rect))
      faults.Add(wxString::Format("%s at %d,%d %s lies outside its parent's client area at %d,%d %s", where,
                                  rect.x, rect.y, Size(rect.GetSize()), area.x, area.y, Size(area.GetSize())));
    // Measured afresh: a cached best size may predate the theme's styling.
    // Not in a box: that would make the box measure itself by the extent of
    // what it holds, which follows the window.
    if (!dynamic_cast<wxStaticBox*>(parent)) child->InvalidateBestSize();
    wxSize needed = child->GetBestSize();
    if (Ellipsizes(child) || IsEmptyList(child)) needed.x = 0;
    // A box's best size is the extent of what lies in it (checked item by item).
    if (box) needed = wxSize(0, 0);
    if (rect.width < needed.x || rect.height < needed.y)
      faults.Add(wxString::Format("%s is %s, needs %s", where, Size(rect.GetSize()), Size(needed)));
    CheckChildren(child, box ? area : ClientArea(child), where, faults);
  }
}

}  // namespace

wxArrayString WindowFitFaults(wxWindow* window) {
  wxArrayString faults;
  if (window) CheckChildren(window, ClientArea(window), Describe(window), faults);
  return faults;
}

void ExpectWindowFits(wxWindow* window, const wxString& what) {
  const wxArrayString faults = WindowFitFaults(window);
  wxString text = what + ":";
  for (const wxString& fault : faults) text += "\n  " + fault;
  EXPECT_TRUE(faults.empty()) << text;
}

bool IsScaledRun() {
  wxString scale;
  return wxGetEnv("GDK_SCALE", &scale) && scale != "1";
}

wxString ScaledPictureName(const wxString& name) {
  wxString scale;
  wxGetEnv("GDK_SCALE", &scale);
  return IsScaledRun() ? name + "_scale" + scale : name;
}
