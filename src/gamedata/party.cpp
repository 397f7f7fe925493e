#include "gamedata/party.h"

#include "gamedata/character_presence.h"
#include "gamedata/hex_search.h"

namespace gamedata {

Party ReadParty(std::string_view saveHex, const codec::EventPump& pump) {
  const auto places = ListedCharacterPlaces(saveHex, pump);
  Party party;
  for (std::size_t character = 0; character < kPartySize; ++character) {
    if (!places[character]) continue;
    const std::string_view recordHex = Slice(saveHex, *places[character], kRecordHexLength);
    PartyMember& member = party[character];
    member.present = true;
    member.recordBytes = recordHex.size() / 2;
    member.view = ReadCharacter(saveHex, recordHex);
    member.recordAt = *places[character];
  }
  return party;
}

std::optional<CharacterView> FindListedCharacter(EditorState& state, const Party& party,
                                                 std::size_t index) {
  if (index >= party.size() || !party[index].present) return std::nullopt;
  state.recordHex = Slice(state.saveHex, party[index].recordAt, kRecordHexLength);
  return party[index].view;
}

bool Editable(const PartyMember& member, std::size_t column) {
  if (!member.present || column >= kPartyColumnCount) return false;
  const PartyColumn at = PartyColumnAt(column);
  switch (at.kind) {
    case ColumnKind::kAttribute:
      return FieldInRecord(kAttributeFields[at.index], member.recordBytes);
    case ColumnKind::kEquipment:
      return false;
    case ColumnKind::kItem:
      return SlotInRecord(kFirstItemSlot + at.index, member.recordBytes);
  }
  return false;
}

bool FillsUp(std::size_t column) {
  if (column >= kAttributeFields.size()) return false;
  const auto value = kAttributeFields[column].value;
  return value == &Attributes::strengthFirst || value == &Attributes::strengthSecond ||
         value == &Attributes::energyFirst || value == &Attributes::energySecond;
}

}  // namespace gamedata
