// What the status line says of a configuration, for each state it can be in.
#include "configuration_status.h"

#include <gtest/gtest.h>

#include "Qdr_configuration.h"
#include "Zel_configuration.h"

TEST(ConfigurationStatus, SaysWhatWasJustDoneWithTheDevice) {
  EXPECT_EQ(ConfigurationStatusText(nullptr), "");

  TConfiguration_Qdr stackSwitch;
  EXPECT_EQ(ConfigurationStatusText(&stackSwitch), "");
  stackSwitch.SetJustRead();
  EXPECT_EQ(ConfigurationStatusText(&stackSwitch), "Configuration read from the device");
  stackSwitch.SetJustWritten();
  EXPECT_EQ(ConfigurationStatusText(&stackSwitch), "Configuration written to the device");

  TConfiguration_Zel bandDecoder;
  bandDecoder.SetJustWritten();
  EXPECT_EQ(ConfigurationStatusText(&bandDecoder), "Configuration written to the device");
  bandDecoder.SetJustRead();
  EXPECT_EQ(ConfigurationStatusText(&bandDecoder), "Configuration read from the device");
  bandDecoder.SetModified();  // an edit after the read
  EXPECT_EQ(ConfigurationStatusText(&bandDecoder), "");
}
