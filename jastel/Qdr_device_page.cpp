/*
 * Builds the device page of the Qdr kind: a stack-switch list over a read-only summary text, with
 * an Advanced button that opens the kind's advanced-settings dialog. Choosing a row writes its
 * stack type into the device configuration, marks the configuration modified and re-reads the page
 * from it. The list, summary and status line therefore follow the configuration rather than the
 * last click. The summary is built from the configuration's getters, and lines for settings that
 * do not apply to the stack type are left out.
 */
#include "Qdr_device_page.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "Qdr_advanced_dialog.h"
#include "Qdr_const_ui.h"
#include "Qdr_device.h"
#include "accessory.h"
#include "advanced_settings_dialog.h"
#include "pictures.h"
#include "wx_modification.h"

// ---------------------------------------------------------------- the entry

TDevice_Qdr::TDevice_Qdr() : TDeviceKind(PT_QDR, new TProtocol_Qdr()) {}

TDevicePanel* TDevice_Qdr::CreateDevicePanel(wxWindow* parent) {
  // The panel is made on the first call only; later calls return that same panel, whatever parent
  // they pass.
  if (!GetDevicePanel()) SetDevicePanel(new TDevicePanel_Qdr(parent, this));
  return GetDevicePanel();
}

TAdvancedSettingsDialog* TDevice_Qdr::NewAdvancedSettingsDialog(wxWindow* parent,
                                                              TConfiguration_Qdr* copy) {
  // The dialog is given the passed configuration to edit, not the device's own.
  return new TAdvancedSettingsDialog_Qdr(parent, this, copy);
}

// ---------------------------------------------------------------- the page

// clang-format off
wxBEGIN_EVENT_TABLE(TDevicePanel_Qdr, TDevicePanel)
  EVT_COMBOBOX(TDevicePanel_Qdr::ID_COMBO_STACK_TYPE, TDevicePanel_Qdr::OnComboStackType)
  EVT_BUTTON(TDevicePanel_Qdr::ID_BUTTON_ADVANCED, TDevicePanel_Qdr::OnButtonAdvancedSettings)
wxEND_EVENT_TABLE()
// clang-format on

TDevicePanel_Qdr::TDevicePanel_Qdr(wxWindow* parent, TDevice_Qdr* device)
    : TDevicePanel(parent, device),
      device_Qdr(device),
      configuration(device->GetConfiguration_Qdr()) {
  // The photo comes from BeginPageLayout, labels and lists go into layout.lists, and EndPageLayout
  // gets the Advanced button's id and returns the summary control.
  const TPageLayout layout = BeginPageLayout("Qdr_photo", wxSize(255, 150));
  auto* label = new wxStaticText(this, wxID_ANY, "Stack switch:");
  TAccessory::HighlightControl(label);
  layout.lists->Add(label, 0, wxALL, 5);
  stackTypeComboBox = new wxComboBox(this, ID_COMBO_STACK_TYPE, wxString(), wxDefaultPosition,
                                     wxSize(280, -1), 0, nullptr, wxCB_READONLY);
  TAccessory::HighlightControl(stackTypeComboBox);
  layout.lists->Add(stackTypeComboBox, 0, wxALL, 5);
  summaryControl = EndPageLayout(layout, ID_BUTTON_ADVANCED);

  // The list is filled before UpdateControls, so that the first update can select the stored stack
  // type's row.
  TConstants_Qdr::FillComboBoxStackType(stackTypeComboBox);
  SetSizer(layout.page);
  layout.page->Fit(this);
  UpdateControls();
}

void TDevicePanel_Qdr::UpdateControls() {
  // A stack type with no row (a negative index or one past the list end) shows no selection rather
  // than a wrong row.
  const int row = configuration->GetIndexOfStackType();
  if (row >= 0 && static_cast<unsigned>(row) < stackTypeComboBox->GetCount())
    stackTypeComboBox->SetSelection(row);
  else
    stackTypeComboBox->SetSelection(wxNOT_FOUND);
  // ChangeValue raises no text event, so refreshing the summary is not taken for an edit.
  summaryControl->ChangeValue(SummaryText(*configuration));
  UpdateStatusLine(configuration);
}

void TDevicePanel_Qdr::OnComboStackType(wxCommandEvent&) {
  const int selection = stackTypeComboBox->GetSelection();
  if (selection == wxNOT_FOUND) return;
  // Each row carries its TStackTypeItem as client data; a row without it changes nothing.
  const auto* row = static_cast<const TStackTypeItem*>(stackTypeComboBox->GetClientData(selection));
  if (!row) return;
  configuration->SetStackType(row->stack_type);
  configuration->SetModified();
  UpdateControls();
}

void TDevicePanel_Qdr::OnButtonAdvancedSettings(wxCommandEvent&) {
  device_Qdr->PopUpAdvancedSettingsDialog(this);
}

// Lists the 1-based numbers of the set bits among the first `antennas` bits, at most 8. For
// example, mask 0x0B with 4 antennas gives "1,2,4". The trailing comma is removed, and an empty
// mask gives an empty string.
wxString TDevicePanel_Qdr::AntennaList(uint8_t mask, int antennas) {
  wxString list;
  for (int n = 0; n < antennas && n < 8; ++n)
    if (mask & (1u << n)) list += MyFormat("%d,", n + 1);
  if (!list.empty()) list.RemoveLast();
  return list;
}

wxString TDevicePanel_Qdr::MemoryLine(const TConfiguration_Qdr& c, int i) {
  const t_status m = c.GetMemory(i);
  wxString auxPart;
  // Only the low nibble of aux picks the AUX row; row 0 (or a negative row) adds no AUX prefix.
  const int auxRow = TConstants_Qdr::GetIndexOfThisAux(m.aux & 0x0F);
  if (auxRow > 0) auxPart = MyFormat("%s, ", TConstants_Qdr::AUX_LIST[auxRow].caption);

  const TRxTxChoices choices = c.GetMemRxTxChoices(m);
  // An index outside the memory's filtered choices gives an empty caption instead of reading past
  // the list.
  auto captionAt = [&choices](int index) {
    return index >= 0 && static_cast<size_t>(index) < choices.size() ? choices[index].caption
                                                                     : wxString();
  };
  // With T/R split, the line names the RX and TX captions separately, as "Memory 2: RX: …, TX: …";
  // otherwise only the RX caption follows.
  const bool split = c.IsMemoryTrSplit(i);
  return MyFormat("Memory %d: %s%s%s%s\n", i + 1, auxPart, split ? "RX: " : "",
                  captionAt(c.GetFilteredIndexOfMemRx(m)),
                  split ? MyFormat(", TX: %s", captionAt(c.GetFilteredIndexOfMemTx(m))) : wxString());
}

wxString TDevicePanel_Qdr::SummaryText(const TConfiguration_Qdr& c) {
  const TStackTypeItem& row = c.GetStackTypeItem();
  const int bopChoices = c.GetBopChoiceCount();
  auto bopEnabled = [&c](int choice) { return c.IsBopChoiceEnabled(choice) ? "enabled" : "disabled"; };
  // `line` keeps a text only when its condition holds, so a setting that does not apply leaves no
  // line at all.
  auto line = [](bool condition, const wxString& text) { return condition ? text : wxString(); };

  const int buttonModeRow =
      TConstants_Qdr::SafeIndex(c.GetIndexOfButtonMode(), 0);
  wxString memories;
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) memories += MemoryLine(c, i);
  wxString descriptions;
  // Generated descriptions replace the four stored ones with a single line.
  if (c.IsGenerMemDescription()) {
    descriptions = "    - memory descriptions are generated\n";
  } else {
    descriptions = MyFormat(
        "    - Memory 1 description: %s\n    - Memory 2 description: %s\n"
        "    - Memory 3 description: %s\n    - Memory 4 description: %s\n",
        c.GetStrMemDescription(0), c.GetStrMemDescription(1), c.GetStrMemDescription(2),
        c.GetStrMemDescription(3));
  }

  // The arguments follow the placeholders in order. Each argument made by `line` expands either to
  // nothing or to a whole line with its own newline, so a new line needs a placeholder and an
  // argument at the same place. With one BOP choice the line reads "BOP enabled" or "BOP
  // disabled". With two choices, it names antennas 1 and 2, and a second line follows for antennas
  // 2 and 3.
  return MyFormat(
      "Stack type: %s\n%s%s%s%s%s%sHot switch protection time: %d ms\n%s%sButton mode: %s\n%s"
      "  - T/R split %s\n  - memories can%s be modified by buttons\n%s%sInfo panel:\n"
      "  - callsign: %s\n  - switch description: %s\n  - in exclusive%s mode:\n"
      "    - TX,RX comb. displayed %s\n    - button labels: %s, %s, %s, %s\n"
      "  - in memory mode:\n%s    - button labels: %s, %s, %s, %s\n",
      row.caption,
      line(c.IsStack() || c.IsSwitch(),
           MyFormat("  - connected antennas: %s\n", AntennaList(c.GetEnabledAntennas(), 8))),
      line(c.GetStackType() == ORVEL_STACK_SELECTOR,
           MyFormat("  - main radio feed enabled on antennas: %s\n",
                    AntennaList(c.GetEnabledMainRadioFeed(), 4))),
      line(c.IsPossibleSubradioFeedAux(),
           MyFormat("  - subradio feed (AUX) enabled on antennas: %s\n",
                    AntennaList(c.GetEnabledAux(), 4))),
      line(c.IsPossibleBypassAux(),
           MyFormat("  - AUX (relay box bypass) %s\n", c.IsEnabledBypassAux() ? "enabled" : "disabled")),
      line(bopChoices >= 1,
           MyFormat("  - BOP %s%s\n", bopChoices >= 2 ? "on antennas 1 and 2 " : "", bopEnabled(0))),
      line(bopChoices >= 2, MyFormat("  - BOP on antennas 2 and 3 %s\n", bopEnabled(1))),
      static_cast<int>(c.GetInhibitTime()),
      line(c.IsPttOutInsteadOfInh(), "  - PTT out instead of INH\n"),
      line(c.IsPttConnectionTestDisabled(), "  - PTT connection test at start-up disabled\n"),
      TConstants_Qdr::BUTTON_MODE_LIST[buttonModeRow].caption,
      line(c.IsMemoryModeAtPowerUp(), "  - memory mode started at power up\n"),
      c.IsTrSplitEnabled() ? "enabled" : "disabled",
      c.IsAllowedMemoryModification() ? "" : "not",
      memories,
      line(c.IsLoadMem1AtPowerUp(), "  - memory 1 loaded at power up\n"),
      c.GetStrCallSign(), c.GetStrSwitchDescription(),
      c.IsVerticalArray() ? "" : "/toggle",
      c.IsDispTxRxSimultan()
          ? MyFormat("simultan. in %s", c.IsDispTxRxInTwoLines() ? "two lines" : "one line")
          : wxString("alternately"),
      c.GetStripedStrBaseButtonLabel(0), c.GetStripedStrBaseButtonLabel(1),
      c.GetStripedStrBaseButtonLabel(2), c.GetStripedStrBaseButtonLabel(3),
      descriptions,
      c.GetStripedStrMemButtonLabel(0), c.GetStripedStrMemButtonLabel(1),
      c.GetStripedStrMemButtonLabel(2), c.GetStripedStrMemButtonLabel(3));
}
