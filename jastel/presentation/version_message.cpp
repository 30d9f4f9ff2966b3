#include "version_message.h"

#include "Nxx_const.h"
#include "wx_modification.h"

namespace {

wxString VersionNumberOrUnknown(uint8_t value) {
  return value == 255 ? wxString("?") : MyFormat("%d", static_cast<int>(value));
}

// Bit 7 of a minor version byte marks a beta.
int Minor(uint8_t minor) { return minor & 0x7F; }
const char* Beta(uint8_t minor) { return (minor & 0x80) ? "beta" : ""; }

}  // namespace

wxString VersionMessage(const TVersion& v) {
  const TProductTypeItem& device = TConstants_Nxx::GetProductTypeItem(v.product_type);
  const TProductTypeItem& application = TConstants_Nxx::GetProductTypeItem(v.appl_product_type);
  const wxString serial =
      v.serial_number == 0xFFFF ? wxString("not specified")
                                : MyFormat("%5.5d", static_cast<int>(v.serial_number));
  const char* processor = v.cbl_ver_major < 3 ? "(for T89C51RD2)" : "(for AT89C51ED2)";
  const wxString firmware =
      (v.XAF_values_valid && v.bsb != 0)
          ? wxString("not loaded")
          : MyFormat("%s v%d.%d %s", application.shortCaption,
                     static_cast<int>(v.appl_ver_major), Minor(v.appl_ver_minor), Beta(v.appl_ver_minor));
  return MyFormat("device:  %s v%s.%s, SN%s\nbootloader: v%d.%d %s %s\nfirmware: %s",
                  device.caption, VersionNumberOrUnknown(v.hardware_version),
                  VersionNumberOrUnknown(v.mechanical_version), serial,
                  static_cast<int>(v.cbl_ver_major), Minor(v.cbl_ver_minor), Beta(v.cbl_ver_minor),
                  processor, firmware);
}
