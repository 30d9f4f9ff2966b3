// The text of the version box, from version records written out field by field.
#include <gtest/gtest.h>

#include "Nxx_const.h"
#include "version_message.h"

namespace {

struct VersionCase {
  const char* name;
  uint8_t productType, hardware, mechanical;
  uint16_t serial;
  uint8_t bootloaderMajor, bootloaderMinor;
  uint8_t applProductType, applMajor, applMinor;
  bool xafValid;
  uint8_t bsb;
  const char* text;
};

const VersionCase CASES[] = {
    {"BandDecoder", PT_ZEL, 2, 1, 123, 3, 1, PT_ZEL, 2, 5, false, 0,
     "device:  Zeltrix v2.1, SN00123\nbootloader: v3.1  (for AT89C51ED2)\nfirmware: Zel v2.5 "},
    // A bootloader without an application, nothing specified.
    {"BareBootloader", PT_QDR, 255, 255, 0xFFFF, 1, 0x82, PT_NONE, 0, 0, true, 1,
     "device:  Quadrix v?.?, SNnot specified\nbootloader: v1.2 beta (for T89C51RD2)\nfirmware: not loaded"},
    // Bit 7 of the application's minor version: a beta; the serial number 0xFFFE is one.
    {"BetaFirmware", PT_QDR, 3, 2, 0xFFFE, 2, 9, PT_QDR, 2, 0x81, true, 0,
     "device:  Quadrix v3.2, SN65534\nbootloader: v2.9  (for T89C51RD2)\nfirmware: Qdr v2.1 beta"},
    // A product type the family does not serve.
    {"UnknownKind", 16, 1, 0, 7, 3, 0, 16, 1, 0, false, 0,
     "device:  unknown type v1.0, SN00007\nbootloader: v3.0  (for AT89C51ED2)\nfirmware: ? v1.0 "},
};

class VersionMessageTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionMessageTest, Text) {
  const VersionCase& c = GetParam();
  TVersion v;
  v.product_type = c.productType;
  v.hardware_version = c.hardware;
  v.mechanical_version = c.mechanical;
  v.serial_number = c.serial;
  v.cbl_ver_major = c.bootloaderMajor;
  v.cbl_ver_minor = c.bootloaderMinor;
  v.appl_product_type = c.applProductType;
  v.appl_ver_major = c.applMajor;
  v.appl_ver_minor = c.applMinor;
  v.XAF_values_valid = c.xafValid;
  v.bsb = c.bsb;
  EXPECT_EQ(VersionMessage(v), c.text);
}

INSTANTIATE_TEST_SUITE_P(Records, VersionMessageTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<VersionCase>& info) { return info.param.name; });

}  // namespace
