#pragma once

// 比较: what the parties of two saves differ in, the open save's and another's (a save of its
// folder or a backup), told as the change report tells a write, the open save's value first.
// Characters are matched by their records, found by name as ReadParty finds them, never by
// offset, so saves of different lengths compare as well. Nothing is written.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "codec/event_pump.h"
#include "gamedata/change_report.h"
#include "gamedata/party.h"

namespace gamedata {

// An equipment slot whose item numbers differ.
struct SlotDifference {
  std::size_t slot = 0;  // 0 to 6: weapon, clothes, hat, items 1 to 4 (kSlotOffsets)
  unsigned open = 0;     // the item number in the open save; 0 is no item
  unsigned other = 0;    // the item number in the other save

  friend bool operator==(const SlotDifference&, const SlotDifference&) = default;
};

// One character of the list that the two saves hold differently.
struct CharacterDifference {
  enum class Held {
    kBoth,
    kOpenOnly,   // only the open save holds it
    kOtherOnly,  // only the other save holds it: it cannot be taken
  };
  std::size_t character = 0;  // entry of the character list
  Held held = Held::kBoth;
  // For kBoth: the lines of its own values that differ (AttributeLines: `before` the open
  // save's, `after` the other's; the nickname compared by its bytes), the item slots and the
  // equipment (weapon, clothes, hat: shown only, never taken) whose numbers differ, in slot order.
  std::vector<AttributeChange> attributes;
  std::vector<SlotDifference> items;
  std::vector<SlotDifference> equipment;

  friend bool operator==(const CharacterDifference&, const CharacterDifference&) = default;
};

struct SaveComparison {
  // The money when it differs: `before` the open save's, `after` the other's.
  std::optional<MoneyChange> money;
  // The characters that differ, in list order.
  std::vector<CharacterDifference> characters;

  // True when the saves are alike in all that is compared. The restore list's short line is
  // the money (when set) and the names of `characters`, in this order.
  bool Alike() const { return !money && characters.empty(); }
};

// What `other` (with `otherMoney`) differs in from `open` (with `openMoney`), both as ReadParty
// reads a save. A character held by both differs in each field of kAttributeFields, item slot and
// equipment slot that both records hold whole (FieldInRecord, SlotInRecord) and whose values
// differ (the nickname by its bytes up to the first zero, the slots by their item numbers); a
// field or slot that one record's end cuts off is not compared. A character held by one save only
// is named as such, with no lines.
SaveComparison CompareParties(const Party& open, std::uint32_t openMoney, const Party& other,
                              std::uint32_t otherMoney);

// CompareParties of two saves' HexTexts, each read with ReadParty and SaveMoney; `pump` is called
// while they are read.
SaveComparison CompareSaves(std::string_view openHex, std::string_view otherHex,
                            const codec::EventPump& pump = {});

}  // namespace gamedata
