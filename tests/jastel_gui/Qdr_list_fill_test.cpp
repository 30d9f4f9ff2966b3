// The stack switch's RX/TX drop-down list, filled as the dialogs fill their lists.
#include <wx/choice.h>
#include <wx/frame.h>

#include <vector>

#include "Qdr_const.h"
#include "gui_test_support.h"

namespace {

// Fills a wxChoice with the RX/TX list for each configuration below and checks it against what the
// constants build for the same inputs. Each case holds one stack switch configuration and the
// captions the list must show for it. For every item, the test checks its caption and its client
// data against BuildRxTxChoices. It then works out the value a memory would store for that item
// and checks that GetFilteredIndexOfThisRxTx maps that value back to the item's own index.
struct TRxTxListCase {
  const char* name;
  uint8_t stackType;
  bool bypassAuxOn;
  uint8_t feedAntennas;
  uint8_t memoryAux;
  uint8_t bopListLength;
  uint8_t bopList[4];
  bool bopIndependent;
  std::vector<wxString> captions;
};

// The expected captions show that antenna 2 on AUX leaves only rows without antenna 2 and no BOP
// rows, and that no feed antennas gives an empty list.
const TRxTxListCase RX_TX_LISTS[] = {
    {"Orvel selector with two BOPs", 1, false, 0x07, 0x00, 2, {0x23, 0x26, 0, 0}, false,
     {"1", "2", "3", "1+2", "1+3", "2+3", "1+2+3", "BOP(1+2)", "BOP(2+3)"}},
    {"Orvel selector, antenna 2 on AUX", 1, false, 0x07, 0x02, 2, {0x23, 0x26, 0, 0}, false,
     {"1", "3", "1+3"}},
    {"Tarnis pairer with bypass AUX", 3, true, 0x07, 0x02, 1, {0x00, 0, 0, 0}, true,
     {"1", "2", "3", "1+2", "1+3", "2+3", "1+2+3", "AUX"}},
    {"Tarnis four square", 5, false, 0x00, 0x00, 0, {}, false, {"NE", "SE", "SW", "NW", "OMNI"}},
    {"four-way selector with antennas 1 and 3", 14, false, 0x05, 0x00, 0, {}, false, {"ANT1", "ANT3"}},
    {"no antenna the radio reaches", 1, false, 0x00, 0x00, 0, {}, false, {}},
};

}  // namespace

TEST(RxTxListTest, FilledListIsTheBuiltChoicesAndEveryStoredValueIsFoundAtItsItem) {
  auto* window = new wxFrame(nullptr, wxID_ANY, "RX/TX");
  auto* list = new wxChoice(window, wxID_ANY);
  for (const TRxTxListCase& c : RX_TX_LISTS) {
    SCOPED_TRACE(c.name);
    // A stale item is added before each fill, so the caption comparison fails unless
    // FillComboBoxRxTx clears the list first.
    list->Append("left from the previous fill");
    TConstants_Qdr::FillComboBoxRxTx(list, c.stackType, c.bypassAuxOn, c.feedAntennas, c.memoryAux,
                                     c.bopListLength, c.bopList, c.bopIndependent);
    // The fill must not leave the list frozen.
    EXPECT_FALSE(list->IsFrozen());
    std::vector<wxString> captions;
    for (unsigned i = 0; i < list->GetCount(); ++i) captions.push_back(list->GetString(i));
    EXPECT_EQ(captions, c.captions);

    const TRxTxChoices built = TConstants_Qdr::BuildRxTxChoices(
        c.stackType, c.bypassAuxOn, c.feedAntennas, c.memoryAux, c.bopListLength, c.bopList,
        c.bopIndependent);
    // This is an ASSERT because the loop below indexes built[i] up to the list's count.
    ASSERT_EQ(list->GetCount(), built.size());
    for (unsigned i = 0; i < list->GetCount(); ++i) {
      // Client data must be the very item pointer that BuildRxTxChoices returns, not a copy.
      const auto* row = static_cast<const TRxTxItem*>(list->GetClientData(i));
      EXPECT_EQ(row, built[i].item) << i;
      EXPECT_EQ(list->GetString(i), built[i].caption) << i;
      // The value a memory stores for this item: the BOP entry with its index,
      // 0 for AUX, else the antennas; the independent BOP bit travels along.
      uint8_t value = row->is_bop ? c.bopList[row->bop_index()] : row->is_aux ? 0 : row->rxtx;
      if (c.bopIndependent && !row->is_bop) value |= 0x10;
      // BOP rows pass their own index into the lookup, and every other row passes 0.
      const uint8_t bopIndex = row->is_bop ? row->bop_index() : 0;
      EXPECT_EQ(TConstants_Qdr::GetFilteredIndexOfThisRxTx(value, c.stackType, bopIndex, c.bypassAuxOn,
                                                           c.feedAntennas, c.memoryAux, c.bopListLength,
                                                           c.bopList, c.bopIndependent),
                static_cast<int>(i))
          << i;
    }
  }
  // wxWidgets defers deleting a top-level window, so events are yielded to let the frame and its
  // list go before the test ends.
  window->Destroy();
  YieldEvents();
}
