#include "gamedata/character.h"

#include "codec/chinese_text.h"
#include "codec/hex_text.h"
#include "gamedata/hex_search.h"

namespace gamedata {
namespace {

// The search of FindCharacter, for a name already in the game's bytes.
std::optional<CharacterView> FindGameName(EditorState& state, std::string_view gameName,
                                          const codec::EventPump& pump) {
  const HexText key = codec::BytesToHexText(
      {reinterpret_cast<const std::uint8_t*>(gameName.data()), gameName.size()}, pump);

  std::size_t at = FindOnByteBoundary(state.saveHex, key);
  while (at != std::string_view::npos && InListedNickname(state.saveHex, at)) {
    at = FindOnByteBoundary(state.saveHex, key, at + 2);
  }
  if (at == std::string_view::npos) return std::nullopt;
  state.recordHex = state.saveHex.substr(at, kRecordHexLength);
  return ReadCharacter(state.saveHex, state.recordHex);
}

}  // namespace

std::uint32_t SaveMoney(std::string_view saveHex) {
  return static_cast<std::uint32_t>(ReadLittleEndian(saveHex, kMoneyOffset, kMoneyBytes));
}

CharacterView ReadCharacter(std::string_view saveHex, std::string_view recordHex) {
  CharacterView view;
  static_cast<Attributes&>(view) = ReadAttributes(recordHex);
  view.gameNickname = GameNickname(recordHex);
  view.money = SaveMoney(saveHex);
  for (std::size_t slot = 0; slot < kSlotOffsets.size(); ++slot) {
    view.slotItemNumbers[slot] = SlotItemNumber(recordHex, slot);
  }
  return view;
}

bool InListedNickname(std::string_view saveHex, std::size_t hexAt) {
  static const std::array<HexText, kListedCharacters.size()> keys = [] {
    std::array<HexText, kListedCharacters.size()> hex;
    for (std::size_t i = 0; i < hex.size(); ++i) {
      const std::string_view name = kListedCharacters[i];
      hex[i] =
          codec::BytesToHexText({reinterpret_cast<const std::uint8_t*>(name.data()), name.size()});
    }
    return hex;
  }();
  const RecordField& nickname = kAttributeFields[kNicknameField];
  const std::size_t at = hexAt / 2;
  for (std::size_t into = nickname.offset; into < nickname.offset + nickname.width; ++into) {
    if (into > at) break;
    const std::size_t record = 2 * (at - into);
    for (const HexText& key : keys) {
      if (saveHex.compare(record, key.size(), key) == 0) return true;
    }
  }
  return false;
}

bool AttributeChanges::Sets(const RecordField& field) const {
  return field.kind == FieldKind::kBig5Text ? nickname.has_value()
                                            : (this->*field.change).has_value();
}

Attributes WithAttributeChanges(Attributes values, const AttributeChanges& changes) {
  if (changes.nickname) values.nickname = *changes.nickname;
  for (const RecordField& field : kAttributeFields) {
    if (field.kind == FieldKind::kNumber && changes.Sets(field)) {
      values.*field.value = *(changes.*field.change);
    }
  }
  return values;
}

// A field cut short keeps the bytes it still has, in their order of significance: swapping it as
// a whole would repeat a lone byte as the high byte and invent a value.
std::uint64_t ReadLittleEndian(std::string_view hex, std::size_t offset, std::size_t width) {
  const std::string_view field = Slice(hex, 2 * offset, 2 * width);
  std::string reversed;
  for (std::size_t at = field.size(); at >= 2; at -= 2) reversed.append(field.substr(at - 2, 2));
  return codec::HexTextToInteger(reversed);
}

std::string GameNickname(std::string_view recordHex) {
  const RecordField& field = kAttributeFields[kNicknameField];
  codec::Bytes bytes = codec::HexTextToBytes(Slice(recordHex, 2 * field.offset, 2 * field.width));
  const std::string big5(bytes.begin(), bytes.end());
  return big5.substr(0, big5.find('\0'));
}

Attributes ReadAttributes(std::string_view recordHex) {
  Attributes attributes;
  for (const RecordField& field : kAttributeFields) {
    if (field.kind == FieldKind::kBig5Text) {
      attributes.nickname = codec::ToDisplayText(GameNickname(recordHex));
    } else {
      attributes.*field.value =
          static_cast<unsigned>(ReadLittleEndian(recordHex, field.offset, field.width));
    }
  }
  return attributes;
}

unsigned SlotItemNumber(std::string_view recordHex, std::size_t slot) {
  return static_cast<unsigned>(ReadLittleEndian(recordHex, kSlotOffsets[slot], kItemNumberBytes));
}

std::optional<CharacterView> FindCharacter(EditorState& state, std::string_view name,
                                           const codec::EventPump& pump) {
  return FindGameName(state, codec::ToGameText(name), pump);
}

std::optional<CharacterView> FindListedCharacter(EditorState& state, std::size_t index,
                                                 const codec::EventPump& pump) {
  if (index >= kListedCharacters.size()) return std::nullopt;
  return FindGameName(state, kListedCharacters[index], pump);
}

}  // namespace gamedata
