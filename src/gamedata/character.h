#pragma once

// The save format as far as the editor knows it, and FindCharacter.
//
// Save: the party's money is an unsigned 32-bit little-endian value at byte offset 27. A
// character record is 196 bytes at no fixed offset and begins with the character's name in
// Big5; the fields below are offsets within it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "codec/event_pump.h"
#include "gamedata/editor_state.h"

namespace gamedata {

inline constexpr std::size_t kRecordBytes = 196;
inline constexpr std::size_t kRecordHexLength = 2 * kRecordBytes;
inline constexpr std::size_t kMoneyOffset = 27;
inline constexpr std::size_t kMoneyBytes = 4;
// Record offsets of the seven equipment slots: weapon, clothes, hat, items 1 to 4.
inline constexpr std::array<std::size_t, 7> kSlotOffsets = {126, 136, 146, 156, 166, 176, 186};
// The slot of item 1; items 1 to 4 follow weapon, clothes and hat.
inline constexpr std::size_t kFirstItemSlot = 3;
inline constexpr std::size_t kSlotBytes = 10;
// A slot's item number: its first bytes, little-endian, as the catalogue record carries it.
inline constexpr std::size_t kItemNumberBytes = 2;

// The character's own values, which the user may change.
struct Attributes {
  std::string nickname{};  // GBK: simplified characters as read, either script as typed
  unsigned level = 0;
  unsigned experienceFirst = 0;  // before the slash
  unsigned experienceSecond = 0;
  unsigned strengthFirst = 0;
  unsigned strengthSecond = 0;
  unsigned energyFirst = 0;
  unsigned energySecond = 0;
  unsigned attack = 0;
  unsigned defence = 0;
  unsigned hit = 0;
  unsigned agility = 0;
  unsigned critical = 0;

  friend bool operator==(const Attributes&, const Attributes&) = default;
};

struct RecordField;

// Attribute values to write, each field only when set.
struct AttributeChanges {
  std::optional<std::string> nickname{};  // GBK, either script
  std::optional<unsigned> level{};
  std::optional<unsigned> experienceFirst{};
  std::optional<unsigned> experienceSecond{};
  std::optional<unsigned> strengthFirst{};
  std::optional<unsigned> strengthSecond{};
  std::optional<unsigned> energyFirst{};
  std::optional<unsigned> energySecond{};
  std::optional<unsigned> attack{};
  std::optional<unsigned> defence{};
  std::optional<unsigned> hit{};
  std::optional<unsigned> agility{};
  std::optional<unsigned> critical{};
  // The nickname's bytes as another save holds them (Big5, up to its first zero byte), for a
  // nickname taken from it (PartyChoices::TakeFrom): written as they are, `nickname` holding
  // their text for display. Unset for a nickname typed.
  std::optional<std::string> gameNickname{};

  // Whether a value is set for `field`, a row of kAttributeFields.
  bool Sets(const RecordField& field) const;

  friend bool operator==(const AttributeChanges&, const AttributeChanges&) = default;
};

// `values` with each value `changes` sets in place of its own (the nickname as typed).
Attributes WithAttributeChanges(Attributes values, const AttributeChanges& changes);

enum class FieldKind {
  kBig5Text,  // text up to its first zero byte, or all of the field when it has none
  kNumber,    // unsigned, little-endian
};

// One field of the record that the editor reads and writes, and where its value lives in
// Attributes and AttributeChanges (null for the nickname, which is text).
struct RecordField {
  std::size_t offset = 0;  // first byte within the record
  std::size_t width = 0;   // bytes
  FieldKind kind = FieldKind::kNumber;
  std::u8string_view label{};  // the word the window puts before the value
  unsigned maximum = 0;        // the largest number the field holds; 0 for text
  unsigned Attributes::*value = nullptr;
  std::optional<unsigned> AttributeChanges::*change = nullptr;
};

namespace field_table {
constexpr RecordField Text(std::size_t offset, std::size_t width, std::u8string_view label) {
  return {offset, width, FieldKind::kBig5Text, label, 0, nullptr, nullptr};
}
constexpr RecordField Number(std::size_t offset, std::size_t width, std::u8string_view label,
                             unsigned Attributes::*value,
                             std::optional<unsigned> AttributeChanges::*change) {
  return {offset, width, FieldKind::kNumber, label, (1u << (8 * width)) - 1, value, change};
}
}  // namespace field_table

// The character's own fields, in the order the window lists them. The byte after each one-byte
// field is not interpreted, and never written.
inline constexpr std::size_t kNicknameField = 0;
inline constexpr std::size_t kLevelField = 1;
inline constexpr std::array<RecordField, 13> kAttributeFields = {{
    field_table::Text(9, 8, u8"诨名"),
    field_table::Number(20, 1, u8"等级", &Attributes::level, &AttributeChanges::level),
    field_table::Number(78, 1, u8"经验", &Attributes::experienceFirst,
                        &AttributeChanges::experienceFirst),
    field_table::Number(80, 1, u8"经验", &Attributes::experienceSecond,
                        &AttributeChanges::experienceSecond),
    field_table::Number(24, 2, u8"体力", &Attributes::strengthFirst,
                        &AttributeChanges::strengthFirst),
    field_table::Number(26, 2, u8"体力", &Attributes::strengthSecond,
                        &AttributeChanges::strengthSecond),
    field_table::Number(28, 2, u8"气力", &Attributes::energyFirst, &AttributeChanges::energyFirst),
    field_table::Number(30, 2, u8"气力", &Attributes::energySecond,
                        &AttributeChanges::energySecond),
    field_table::Number(32, 1, u8"攻击", &Attributes::attack, &AttributeChanges::attack),
    field_table::Number(34, 1, u8"防御", &Attributes::defence, &AttributeChanges::defence),
    field_table::Number(36, 1, u8"命中", &Attributes::hit, &AttributeChanges::hit),
    field_table::Number(38, 1, u8"敏捷", &Attributes::agility, &AttributeChanges::agility),
    field_table::Number(40, 1, u8"必杀", &Attributes::critical, &AttributeChanges::critical),
}};

// Whether `field` lies wholly inside a record of `recordBytes` bytes: kRecordBytes, or fewer for
// a record cut short by the end of the save. Only such a field has a value of its own to show,
// change and write; one that the save's end cuts, or that lies beyond it, is absent.
constexpr bool FieldInRecord(const RecordField& field, std::size_t recordBytes) {
  return field.offset + field.width <= recordBytes;
}

// Whether equipment slot `slot` (0 to 6: weapon, clothes, hat, items 1 to 4) lies wholly inside a
// record of `recordBytes` bytes, as FieldInRecord says of a field: only then can it be written.
constexpr bool SlotInRecord(std::size_t slot, std::size_t recordBytes) {
  return slot < kSlotOffsets.size() && kSlotOffsets[slot] + kSlotBytes <= recordBytes;
}

// The decoded values of one character, and the party's money.
struct CharacterView : Attributes {
  // The nickname's bytes as the record holds them (Big5, traditional characters), up to the
  // first zero byte; `nickname` is the same converted for display.
  std::string gameNickname{};
  std::uint32_t money = 0;
  // Each slot's item number: weapon, clothes, hat, items 1 to 4. 0 is no item.
  std::array<unsigned, 7> slotItemNumbers{};
};

// The unsigned little-endian value of `width` bytes at byte `offset` of a HexText. A field cut
// short by the end of the text keeps the bytes it still has, low byte first; one wholly beyond
// it reads as 0.
std::uint64_t ReadLittleEndian(std::string_view hex, std::size_t offset, std::size_t width);

// The party's money in the save's HexText `saveHex`, read as ReadLittleEndian does (so also from
// a save shorter than 31 bytes).
std::uint32_t SaveMoney(std::string_view saveHex);

// The character's own values as a record's HexText holds them: each field of kAttributeFields
// read as ReadLittleEndian does, the nickname up to its first zero byte converted for display.
// A record cut short reads as ReadLittleEndian says; a nickname wholly beyond it is empty.
Attributes ReadAttributes(std::string_view recordHex);
// The nickname of a record's HexText as the game writes it: its Big5 bytes up to the first zero
// byte; the part of the field inside a record cut short; empty beyond it.
std::string GameNickname(std::string_view recordHex);

// The item number of equipment slot `slot` (0 to 6: weapon, clothes, hat, items 1 to 4) of a
// record's HexText, read as ReadLittleEndian does.
unsigned SlotItemNumber(std::string_view recordHex, std::size_t slot);

// The values of the character whose record's HexText is `recordHex` (as ReadAttributes,
// GameNickname and SlotItemNumber read them) and the money of the save's HexText `saveHex`.
CharacterView ReadCharacter(std::string_view saveHex, std::string_view recordHex);

// The sixteen characters of the character list, in list order: entry i is the name of list entry
// i as the game stores it (Big5, traditional characters). The window shows the names in its own
// script; searches take these bytes as they are.
inline constexpr std::array<std::string_view, 16> kListedCharacters = {
    "\xAA\x5A\xC0\x73",          // 武龍
    "\xA5\x76\xB6\x69",          // 史進
    "\xA6\xB6\xAA\x5A",          // 朱武
    "\xB3\xAF\xB9\x46",          // 陳達
    "\xB7\xA8\xAC\x4B",          // 楊春
    "\xAA\x4C\xA8\x52",          // 林沖
    "\xBE\x7C\xB4\xBC\xB2\x60",  // 魯智深
    "\xB7\xA8\xA7\xD3",          // 楊志
    "\xA4\xBD\xAE\x5D\xB3\xD3",  // 公孫勝
    "\xBC\x42\xAD\xF0",          // 劉唐
    "\xA8\xBF\xA4\x70\xA4\x47",  // 阮小二
    "\xA8\xBF\xA4\x70\xA4\xAD",  // 阮小五
    "\xA8\xBF\xA4\x70\xA4\x43",  // 阮小七
    "\xA7\x64\xA5\xCE",          // 吳用
    "\xA5\xD5\xB3\xD3",          // 白勝
    "\xAE\xD0\xBB\x5C",          // 晁蓋
};

// Whether byte `at` of a save's HexText (`hexAt` = 2 * at) lies inside the nickname field of a
// record that a name of kListedCharacters begins: a name found there is that record's nickname,
// not the start of a record of its own.
bool InListedNickname(std::string_view saveHex, std::size_t hexAt);

// Finds the character `name` (GBK, either script, as a user types it) in
// state.saveHex: the first occurrence of its Big5 bytes that begins on a byte boundary and
// not inside a listed character's nickname (InListedNickname).
// On success recordHex becomes the 392 characters from there (fewer when the save ends
// sooner; fields beyond its end read as 0, the nickname as empty, and a multi-byte field cut
// short keeps the bytes it still has, low byte first) and the view is returned. The money is
// read the same way from a save shorter than 31 bytes.
// An empty name, an empty save or no occurrence give nullopt and leave the state unchanged.
std::optional<CharacterView> FindCharacter(EditorState& state, std::string_view name,
                                           const codec::EventPump& pump = {});

// FindCharacter for entry `index` of the character list: its kListedCharacters bytes are
// searched as they are, whatever the list shows. An index outside the list gives nullopt and
// leaves the state unchanged.
std::optional<CharacterView> FindListedCharacter(EditorState& state, std::size_t index,
                                                 const codec::EventPump& pump = {});

}  // namespace gamedata
