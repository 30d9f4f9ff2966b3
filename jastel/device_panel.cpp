#include "device_panel.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "Nxx_configuration.h"
#include "accessory.h"
#include "configuration_status.h"
#include "device.h"
#include "pictures.h"

TDevicePanel::TDevicePanel(wxWindow* parent, TDevice* device)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      device(device) {}

void TDevicePanel::UpdateStatusLine(TConfiguration* configuration) {
  // The page lies on the main panel, which lies on the main window.
  wxWindow* panel = GetParent();
  auto* frame = dynamic_cast<wxFrame*>(panel ? panel->GetParent() : nullptr);
  if (!frame) return;
  wxStatusBar* statusBar = frame->GetStatusBar();
  if (!statusBar || statusBar->GetFieldsCount() < 2) return;
  statusBar->SetStatusText(ConfigurationStatusText(configuration), 1);
}

TDevicePanel::TPageLayout TDevicePanel::BeginPageLayout(const wxString& photo,
                                                       const wxSize& photoSize) {
  TPageLayout layout;
  layout.page = new wxBoxSizer(wxHORIZONTAL);
  layout.left = new wxBoxSizer(wxVERTICAL);
  layout.page->Add(layout.left, 0, wxALL | wxEXPAND, 15);
  auto* name = new wxStaticText(this, wxID_ANY, device->GetCaption());
  TAccessory::HighlightAsDeviceName(name);
  // GTK takes the heading's font when it first draws it and measures the
  // label in the old one until then, while the window takes its height.
  name->SetMinSize(wxSize(-1, name->GetTextExtent(device->GetCaption()).y));
  layout.left->Add(name, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  layout.left->Add(new wxStaticBitmap(this, wxID_ANY, TPictures::Bundle(photo, photoSize)), 0,
                   wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  layout.left->AddSpacer(10);

  layout.lists = new wxBoxSizer(wxVERTICAL);
  layout.left->Add(layout.lists, 1, wxALIGN_CENTER_HORIZONTAL);
  return layout;
}

wxTextCtrl* TDevicePanel::EndPageLayout(const TPageLayout& layout, int advancedButtonId) {
  layout.lists->AddSpacer(10);
  layout.lists->Add(new wxButton(this, advancedButtonId, "Advanced settings..."), 0, wxALL, 5);
  layout.left->AddSpacer(10);

  auto* summaryBox = new wxStaticBoxSizer(wxVERTICAL, this, "Configuration summary");
  layout.page->Add(summaryBox, 1, wxALL | wxEXPAND, 15);
  // A read-only text view rather than a fixed label: the summary outgrows the
  // box at the window's minimum size, and here it scrolls and can be copied.
  auto* summary = new wxTextCtrl(summaryBox->GetStaticBox(), wxID_ANY, wxString(),
                                 wxDefaultPosition, wxSize(250, 300),
                                 wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP | wxBORDER_NONE);
  summary->SetBackgroundColour(summaryBox->GetStaticBox()->GetBackgroundColour());
  summaryBox->Add(summary, 1, wxALL | wxEXPAND, 5);
  return summary;
}

void TDevicePanel::WidenToLongestItem(std::initializer_list<wxComboBox*> lists, int width) {
  listGroups.push_back({lists, width});
  FitListGroup(listGroups.back());
}

void TDevicePanel::FitListsOnScreen() {
  for (const TListGroup& group : listGroups) FitListGroup(group);
}

void TDevicePanel::FitListGroup(const TListGroup& group) {
  // Bold captions such as "PC (LPT port) or Yaesu BAND DATA" outgrow the
  // lists' width in some themes; the whole caption stays readable, and the
  // lists keep one width.
  int width = group.width;
  for (wxComboBox* list : group.lists) {
    list->SetMinSize(wxDefaultSize);  // measured for its rows alone
    list->InvalidateBestSize();
    width = std::max(width, list->GetBestSize().x);
  }
  for (wxComboBox* list : group.lists) list->SetMinSize(wxSize(width, -1));
}
