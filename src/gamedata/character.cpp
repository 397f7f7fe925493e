#include "gamedata/character.h"

#include "codec/chinese_text.h"
#include "codec/hex_text.h"
#include "gamedata/hex_search.h"

namespace gamedata {
namespace {

constexpr std::size_t kNicknameOffset = 9;
constexpr std::size_t kNicknameBytes = 8;

unsigned ByteField(std::string_view recordHex, std::size_t offset) {
  return static_cast<unsigned>(codec::HexTextToInteger(Slice(recordHex, 2 * offset, 2)));
}

// A little-endian field. One cut short by the end of the text keeps the bytes it still has, in
// their order of significance; swapping it as a whole would repeat a lone byte as the high byte
// and invent a value.
std::uint64_t LittleEndianField(std::string_view text, std::size_t offset, std::size_t width) {
  const std::string_view field = Slice(text, 2 * offset, 2 * width);
  if (field.size() == 2 * width) return codec::HexTextToInteger(codec::SwapHexByteOrder(field));
  std::string reversed;
  for (std::size_t at = field.size(); at >= 2; at -= 2) reversed.append(field.substr(at - 2, 2));
  return codec::HexTextToInteger(reversed);
}

unsigned WordField(std::string_view recordHex, std::size_t offset) {
  return static_cast<unsigned>(LittleEndianField(recordHex, offset, 2));
}

std::string Nickname(std::string_view recordHex) {
  codec::Bytes bytes =
      codec::HexTextToBytes(Slice(recordHex, 2 * kNicknameOffset, 2 * kNicknameBytes));
  const std::string big5(bytes.begin(), bytes.end());
  return codec::ToDisplayText(big5);
}

}  // namespace

std::optional<CharacterView> FindCharacter(EditorState& state, std::string_view name,
                                           const codec::EventPump& pump) {
  const std::string gameName = codec::ToGameText(name);
  const HexText key = codec::BytesToHexText(
      {reinterpret_cast<const std::uint8_t*>(gameName.data()), gameName.size()}, pump);

  const std::size_t at = FindOnByteBoundary(state.saveHex, key);
  if (at == std::string_view::npos) return std::nullopt;
  state.recordHex = state.saveHex.substr(at, kRecordHexLength);
  const std::string_view record = state.recordHex;

  CharacterView view;
  view.money = static_cast<std::uint32_t>(LittleEndianField(state.saveHex, kMoneyOffset, 4));
  view.nickname = Nickname(record);
  view.level = ByteField(record, 20);
  view.strengthFirst = WordField(record, 24);
  view.strengthSecond = WordField(record, 26);
  view.energyFirst = WordField(record, 28);
  view.energySecond = WordField(record, 30);
  view.attack = ByteField(record, 32);
  view.defence = ByteField(record, 34);
  view.hit = ByteField(record, 36);
  view.agility = ByteField(record, 38);
  view.critical = ByteField(record, 40);
  view.experienceFirst = ByteField(record, 78);
  view.experienceSecond = ByteField(record, 80);
  for (std::size_t i = 0; i < kSlotOffsets.size(); ++i) {
    view.slotItemNumbers[i] = ByteField(record, kSlotOffsets[i]);
  }
  return view;
}

}  // namespace gamedata
