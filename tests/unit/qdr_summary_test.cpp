// The stack switch's configuration summary: the fresh record's text whole,
// and the lines each stack type and memory setting adds or leaves out.
#include "Qdr_summary.h"

#include <gtest/gtest.h>

#include "Qdr_configuration.h"
#include "qdr_summary_texts.h"

// The whole text is compared, so any change to a default value, a line's wording or its
// trailing-space padding fails here.
TEST(StackSwitchSummary, AFreshRecordIsSummarisedExactly) {
  EXPECT_EQ(SummaryText_Qdr(TConfiguration_Qdr()), wxString(qdr_summary::FRESH));
}

TEST(StackSwitchSummary, TheSummaryFollowsTheStackType) {
  struct TCase {
    uint8_t stackType;
    const char* present;
    const char* absent;
  };
  // Each stack type has one line that must appear and one fragment that must not. For example,
  // QUENDA_R8_ANTENNA_SWITCH lists all eight antennas but has no main radio feed line, and
  // TARNIS_FOUR_SQUARE shows exclusive mode with no "/toggle".
  const TCase cases[] = {
      {MIRAST_STACK_DESIGN, "Stack type: Mirast Stack Design\n", "connected antennas"},
      {SORVIK_STACK, "Stack type: Sorvik Stack\n", "connected antennas"},
      {QUENDA_R8_ANTENNA_SWITCH, "  - connected antennas: 1,2,3,4,5,6,7,8\n", "main radio feed"},
      {TARNIS_FOUR_SQUARE, "  - in exclusive mode:\n", "/toggle"},
      {QUENDA_V2_VERTICAL_ARRAY, "  - in exclusive mode:\n", "connected antennas"},
      {QUENDA_S3_STACK, "  - in exclusive/toggle mode:\n", "subradio feed"},
  };
  for (const TCase& c : cases) {
    TConfiguration_Qdr configuration;
    configuration.SetStackType(c.stackType);
    const wxString summary = SummaryText_Qdr(configuration);
    EXPECT_TRUE(summary.Contains(c.present)) << int(c.stackType) << "\n" << summary;
    EXPECT_FALSE(summary.Contains(c.absent)) << int(c.stackType) << "\n" << summary;
  }
}

TEST(StackSwitchSummary, MemoryLinesNameAuxAndSplitRxTx) {
  TConfiguration_Qdr configuration;
  configuration.SetTrSplitEnabled(true);
  t_status memory;
  memory.aux = 0x80 | 0x02;  // T/R split, antenna 2 on AUX
  memory.rx = 0x05;          // antennas 1 and 3
  memory.tx = 0x01;
  configuration.SetMemory(0, memory);
  const wxString summary = SummaryText_Qdr(configuration);
  // With split enabled, aux 0x82, rx 0x05 and tx 0x01 become "AUX(2), RX: 1+3, TX: 1". Bits 0 and
  // 2 of rx are antennas 1 and 3.
  EXPECT_TRUE(summary.Contains("Memory 1: AUX(2), RX: 1+3, TX: 1\n")) << summary;

  // These four switches change other lines than the one above. With generation off, each memory's
  // own description is printed, padded with trailing spaces.
  configuration.SetGenerMemDescription(false);
  configuration.SetAllowMemoryModification(false);
  configuration.SetDispTxRxSimultan(true);
  configuration.SetDispTxRxInTwoLines(true);
  const wxString other = SummaryText_Qdr(configuration);
  EXPECT_TRUE(other.Contains("    - Memory 1 description: Memory 1                \n")) << other;
  EXPECT_TRUE(other.Contains("  - memories cannot be modified by buttons\n")) << other;
  EXPECT_TRUE(other.Contains("    - TX,RX comb. displayed simultan. in two lines\n")) << other;
}
