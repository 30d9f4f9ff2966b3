// The text of the version box, from version records written out field by field.
#include <gtest/gtest.h>

#include "Nxx_const.h"
#include "version_message.h"

TEST(VersionMessage, Texts) {
  TVersion bandDecoder;
  bandDecoder.product_type = PT_ZEL;
  bandDecoder.hardware_version = 2;
  bandDecoder.mechanical_version = 1;
  bandDecoder.serial_number = 123;
  bandDecoder.cbl_ver_major = 3;
  bandDecoder.cbl_ver_minor = 1;
  bandDecoder.appl_product_type = PT_ZEL;
  bandDecoder.appl_ver_major = 2;
  bandDecoder.appl_ver_minor = 5;
  EXPECT_EQ(VersionMessage(bandDecoder),
            "device:  Zeltrix v2.1, SN00123\nbootloader: v3.1  (for AT89C51ED2)\nfirmware: Zel v2.5 ");

  TVersion bare;  // a bootloader without an application, nothing specified
  bare.product_type = PT_QDR;
  bare.hardware_version = 255;
  bare.mechanical_version = 255;
  bare.serial_number = 0xFFFF;
  bare.cbl_ver_major = 1;
  bare.cbl_ver_minor = 0x82;
  bare.XAF_values_valid = true;
  bare.bsb = 1;
  EXPECT_EQ(VersionMessage(bare),
            "device:  Quadrix v?.?, SNnot specified\nbootloader: v1.2 beta (for T89C51RD2)\nfirmware: not loaded");
}
