#include "gamedata/save_comparison.h"

#include "gamedata/character.h"

namespace gamedata {
namespace {

// The slots from `first` up to `end` that both records hold whole and whose numbers differ.
std::vector<SlotDifference> SlotDifferences(const PartyMember& open, const PartyMember& other,
                                            std::size_t first, std::size_t end) {
  std::vector<SlotDifference> differences;
  for (std::size_t slot = first; slot < end; ++slot) {
    if (!SlotInRecord(slot, open.recordBytes) || !SlotInRecord(slot, other.recordBytes)) continue;
    const unsigned mine = open.view.slotItemNumbers[slot];
    const unsigned theirs = other.view.slotItemNumbers[slot];
    if (mine != theirs) differences.push_back({slot, mine, theirs});
  }
  return differences;
}

CharacterDifference Compare(std::size_t character, const PartyMember& open,
                            const PartyMember& other) {
  CharacterDifference difference;
  difference.character = character;
  FieldMarks differs{};
  for (std::size_t row = 0; row < kAttributeFields.size(); ++row) {
    const RecordField& field = kAttributeFields[row];
    if (!FieldInRecord(field, open.recordBytes) || !FieldInRecord(field, other.recordBytes)) {
      continue;
    }
    // The nickname by its bytes: two nicknames may show alike and still be written apart.
    differs[row] = field.kind == FieldKind::kBig5Text
                       ? open.view.gameNickname != other.view.gameNickname
                       : open.view.*field.value != other.view.*field.value;
  }
  difference.attributes = AttributeLines(open.view, other.view, differs, open.view.gameNickname,
                                         other.view.gameNickname);
  difference.equipment = SlotDifferences(open, other, 0, kFirstItemSlot);
  difference.items = SlotDifferences(open, other, kFirstItemSlot, kSlotOffsets.size());
  return difference;
}

}  // namespace

SaveComparison CompareParties(const Party& open, std::uint32_t openMoney, const Party& other,
                              std::uint32_t otherMoney) {
  SaveComparison comparison;
  if (openMoney != otherMoney) comparison.money = MoneyChange{openMoney, otherMoney};
  for (std::size_t character = 0; character < kPartySize; ++character) {
    const PartyMember& mine = open[character];
    const PartyMember& theirs = other[character];
    if (!mine.present && !theirs.present) continue;
    if (mine.present != theirs.present) {
      CharacterDifference only;
      only.character = character;
      only.held = mine.present ? CharacterDifference::Held::kOpenOnly
                               : CharacterDifference::Held::kOtherOnly;
      comparison.characters.push_back(std::move(only));
      continue;
    }
    CharacterDifference difference = Compare(character, mine, theirs);
    if (!difference.attributes.empty() || !difference.items.empty() ||
        !difference.equipment.empty()) {
      comparison.characters.push_back(std::move(difference));
    }
  }
  return comparison;
}

SaveComparison CompareSaves(std::string_view openHex, std::string_view otherHex,
                            const codec::EventPump& pump) {
  return CompareParties(ReadParty(openHex, pump), SaveMoney(openHex), ReadParty(otherHex, pump),
                        SaveMoney(otherHex));
}

}  // namespace gamedata
