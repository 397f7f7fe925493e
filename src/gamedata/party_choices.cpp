#include "gamedata/party_choices.h"

#include <algorithm>

#include "gamedata/reload.h"

namespace gamedata {
namespace {

// The row of kAttributeFields of a column of numbers; nullopt for other columns.
std::optional<std::size_t> NumberRow(std::size_t column) {
  if (column >= kPartyColumnCount) return std::nullopt;
  const PartyColumn at = PartyColumnAt(column);
  if (at.kind != ColumnKind::kAttribute || kAttributeFields[at.index].kind != FieldKind::kNumber) {
    return std::nullopt;
  }
  return at.index;
}

// The row of the value before the slash of 体力 or 气力, from either of its two columns.
std::optional<std::size_t> FillableRow(std::size_t column) {
  if (!FillsUp(column)) return std::nullopt;
  const auto value = kAttributeFields[column].value;
  const bool after = value == &Attributes::strengthSecond || value == &Attributes::energySecond;
  return after ? column - 1 : column;
}

}  // namespace

void PartyChoices::SetSave(const Party& party, const std::array<ShownValues, kPartySize>& shown) {
  party_ = party;
  shown_ = shown;
  // Each choice is a value, kept as the user chose it over whatever the save now holds; of a
  // character it no longer holds, nothing can be written.
  for (std::size_t character = 0; character < kPartySize; ++character) {
    changes_[character] =
        party_[character].present ? WithoutShown(character, changes_[character]) : Changes{};
  }
}

ShownValues PartyChoices::Display(std::size_t character) const {
  return WithChanges(shown_[character], changes_[character]);
}

bool PartyChoices::Changed(std::size_t character, std::size_t column) const {
  if (column >= kPartyColumnCount) return false;
  const PartyColumn at = PartyColumnAt(column);
  const Changes& chosen = changes_[character];
  switch (at.kind) {
    case ColumnKind::kAttribute:
      return chosen.attributes.Sets(kAttributeFields[at.index]);
    case ColumnKind::kEquipment:
      return false;
    case ColumnKind::kItem:
      return chosen.itemSelections[at.index] != -1;
  }
  return false;
}

bool PartyChoices::Empty() const {
  return std::all_of(changes_.begin(), changes_.end(),
                     [](const Changes& changes) { return changes.Empty(); });
}

PartyChanges PartyChoices::All(std::optional<std::string> moneyText) const {
  PartyChanges all;
  all.characters = changes_;
  all.moneyText = std::move(moneyText);
  return all;
}

Changes PartyChoices::WithoutShown(std::size_t character, const Changes& changes) const {
  const ShownValues& shown = shown_[character];
  Changes chosen = changes;
  chosen.moneyText.reset();
  const ShownValues display = WithChanges(shown, chosen);
  return ChangesSince(shown, display.itemSelections, shown.moneyText, display.attributes);
}

void PartyChoices::Keep(std::size_t character, const Changes& changes) {
  if (character < kPartySize) changes_[character] = WithoutShown(character, changes);
}

template <typename Set>
bool PartyChoices::Step(std::span<const std::size_t> characters, std::size_t column,
                        const Set& set) {
  AllChanges before = changes_;
  for (const std::size_t character : characters) {
    if (character >= kPartySize || !Editable(party_[character], column)) continue;
    Changes& chosen = changes_[character];
    set(character, chosen);
    chosen = WithoutShown(character, chosen);
  }
  if (changes_ == before) return false;
  steps_.push_back(std::move(before));
  return true;
}

bool PartyChoices::SetNumber(std::span<const std::size_t> characters, std::size_t column,
                             unsigned value) {
  const std::optional<std::size_t> row = NumberRow(column);
  if (!row || value > kAttributeFields[*row].maximum) return false;
  const RecordField& field = kAttributeFields[*row];
  return Step(characters, column,
              [&](std::size_t, Changes& chosen) { chosen.attributes.*field.change = value; });
}

bool PartyChoices::SetToMaximum(std::span<const std::size_t> characters, std::size_t column) {
  const std::optional<std::size_t> row = NumberRow(column);
  return row && SetNumber(characters, column, kAttributeFields[*row].maximum);
}

bool PartyChoices::FillUp(std::span<const std::size_t> characters, std::size_t column) {
  const std::optional<std::size_t> first = FillableRow(column);
  if (!first) return false;
  const RecordField& before = kAttributeFields[*first];
  const RecordField& after = kAttributeFields[*first + 1];
  return Step(characters, *first, [&](std::size_t character, Changes& chosen) {
    chosen.attributes.*before.change = Display(character).attributes.*after.value;
  });
}

bool PartyChoices::SetNickname(std::span<const std::size_t> characters,
                               const std::string& nickname) {
  return Step(characters, kNicknameField,
              [&](std::size_t, Changes& chosen) { chosen.attributes.nickname = nickname; });
}

bool PartyChoices::SetItem(std::span<const std::size_t> characters, std::size_t column, int entry) {
  if (column >= kPartyColumnCount || entry < 0) return false;
  const PartyColumn at = PartyColumnAt(column);
  if (at.kind != ColumnKind::kItem) return false;
  return Step(characters, column,
              [&](std::size_t, Changes& chosen) { chosen.itemSelections[at.index] = entry; });
}

bool PartyChoices::Undo() {
  if (steps_.empty()) return false;
  changes_ = std::move(steps_.back());
  steps_.pop_back();
  // The save may have been read again since the step was taken.
  for (std::size_t character = 0; character < kPartySize; ++character) {
    changes_[character] = WithoutShown(character, changes_[character]);
  }
  return true;
}

void PartyChoices::Clear() {
  changes_ = {};
  steps_.clear();
}

}  // namespace gamedata
