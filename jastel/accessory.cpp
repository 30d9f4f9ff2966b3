/*
 * Offers static helpers that restyle a window's font and trim spaces from text fields while
 * keeping the cursor in place.
 */
#include "accessory.h"

#include <wx/font.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <algorithm>

void TAccessory::HighlightControl(wxWindow* window) {
  if (!window) return;
  wxFont font = window->GetFont();
  font.SetWeight(wxFONTWEIGHT_BOLD);
  window->SetFont(font);
}

void TAccessory::HighlightAsDeviceName(wxWindow* window) {
  if (!window) return;
  wxFont font = window->GetFont();
  font.SetWeight(wxFONTWEIGHT_BOLD);
  font.SetPointSize(15);
  window->SetFont(font);
}

void TAccessory::TrimExcessSpaces(wxTextCtrl* textControl, int maximumLength) {
  if (!textControl || maximumLength < 1) return;
  const wxString text = textControl->GetValue();
  const size_t last = static_cast<size_t>(maximumLength - 1);
  // Only a text at least maximumLength long whose character at maximumLength-1 is a space gets
  // cut, to its first maximumLength-1 characters. For example, with 8, "ABCDEFG " becomes
  // "ABCDEFG".
  if (text.length() < static_cast<size_t>(maximumLength) || text[last] != ' ') return;
  const long insertionPoint = textControl->GetInsertionPoint();
  // ChangeValue sends no text event, so the caller's handler is not re-entered.
  textControl->ChangeValue(text.Left(last));
  // The cursor is clamped because the old position may lie past the shortened end.
  textControl->SetInsertionPoint(std::min(insertionPoint, textControl->GetLastPosition()));
}

void TAccessory::TrimLeadingSpaces(wxTextCtrl* textControl) {
  if (!textControl) return;
  const wxString text = textControl->GetValue();
  wxString trimmed = text;
  // Trim(false) removes spaces at the start only.
  trimmed.Trim(false);
  if (trimmed == text) return;
  // Keep the cursor where the user was typing, less the spaces taken away.
  const long removed = static_cast<long>(text.length() - trimmed.length());
  const long cursor = textControl->GetInsertionPoint();
  textControl->ChangeValue(trimmed);
  // For example, with two spaces removed and the cursor at 5, the cursor goes to 3; a cursor at or
  // inside the removed spaces goes to 0.
  textControl->SetInsertionPoint(cursor > removed ? cursor - removed : 0);
}
