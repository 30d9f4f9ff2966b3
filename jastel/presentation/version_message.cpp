/*
 * Builds the three-line device, bootloader and firmware text from one reported TVersion record,
 * writing "?" or "not specified" where a number was not reported.
 */
#include "version_message.h"

#include "Nxx_version_rules.h"
#include "wx_modification.h"

namespace {

// Hardware and mechanical versions use VERSION_NOT_SPECIFIED as their unknown marker, which shows
// as "?" instead of a number.
wxString VersionNumberOrUnknown(uint8_t value) {
  return value == TVersionRules::VERSION_NOT_SPECIFIED ? wxString("?") : MyFormat("%d", static_cast<int>(value));
}

}  // namespace

wxString VersionMessage(const TVersion& v) {
  using R = TVersionRules;
  // %5.5d zero-pads to five digits, so serial 42 reads SN00042.
  const wxString serial = R::IsSerialNumberKnown(v.serial_number)
                              ? MyFormat("%5.5d", static_cast<int>(v.serial_number))
                              : wxString("not specified");
  // Chosen by the bootloader major version alone: 2 or below gives the T89C51RD2 caption, 3 and up
  // the AT89C51ED2 one.
  const char* processor = v.cbl_ver_major < 3 ? "(for T89C51RD2)" : "(for AT89C51ED2)";
  // "not loaded" only when XAF_values_valid is set and bsb is nonzero; in every other case the
  // application fields are formatted.
  const wxString firmware =
      (v.XAF_values_valid && v.bsb != 0)
          ? wxString("not loaded")
          : MyFormat("%s v%d.%d %s", R::ShortCaption(v.appl_product_type), static_cast<int>(v.appl_ver_major),
                     R::Minor(v.appl_ver_minor), R::BetaText(v.appl_ver_minor));
  return MyFormat("device:  %s v%s.%s, SN%s\nbootloader: v%d.%d %s %s\nfirmware: %s", R::Caption(v.product_type),
                  VersionNumberOrUnknown(v.hardware_version), VersionNumberOrUnknown(v.mechanical_version), serial,
                  static_cast<int>(v.cbl_ver_major), R::Minor(v.cbl_ver_minor), R::BetaText(v.cbl_ver_minor),
                  processor, firmware);
}
