// Small control helpers of the device pages and dialogs: emphasis for labels,
// and text entries kept within the device's fixed-width text fields.
#pragma once

class wxTextCtrl;
class wxWindow;

class TAccessory {
 public:
  static void HighlightControl(wxWindow* window);
  // The device-name heading of a device page.
  static void HighlightAsDeviceName(wxWindow* window);
  // A text as long as the device field must not end in a space: the device
  // pads with spaces, so such a space would silently vanish.
  static void TrimExcessSpaces(wxTextCtrl* textControl, int maximumLength);
  static void TrimLeadingSpaces(wxTextCtrl* textControl);
};
