#include "gamedata/change_report.h"

#include "codec/hex_text.h"
#include "gamedata/character.h"
#include "gamedata/hex_search.h"

namespace gamedata {
namespace {

constexpr std::size_t kFirstItemSlot = 3;  // items 1 to 4 follow weapon, clothes and hat

// A little-endian field of `width` bytes at byte `offset` of a HexText; 0 unless it is there
// whole.
std::uint32_t Field(std::string_view hex, std::size_t offset, std::size_t width) {
  const std::string_view field = Slice(hex, 2 * offset, 2 * width);
  if (field.size() != 2 * width) return 0;
  return static_cast<std::uint32_t>(codec::HexTextToInteger(codec::SwapHexByteOrder(field)));
}

}  // namespace

ChangeReport ReportChanges(const EditorState& state, const Changes& changes) {
  ChangeReport report;
  if (changes.moneyText) {
    const MoneyReading reading = ReadMoneyText(*changes.moneyText);
    report.money = MoneyChange{Field(state.saveHex, kMoneyOffset, 4),
                               reading.status == MoneyReading::Status::kValue ? reading.value : 0};
  }
  for (int slot = 0; slot < 4; ++slot) {
    const int chosen = changes.itemSelections[static_cast<std::size_t>(slot)];
    if (chosen == -1) continue;
    const unsigned number =
        SlotItemNumber(state.recordHex, kFirstItemSlot + static_cast<std::size_t>(slot));
    const bool isEntry = number >= 1 && number <= state.itemCodes.size();
    report.slots.push_back({slot, number, isEntry ? static_cast<int>(number) - 1 : -1, chosen});
  }
  return report;
}

}  // namespace gamedata
