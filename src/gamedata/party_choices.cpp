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

// The value `column` of the party table sets, copied from `from` into `to`, and compared.
void CopyColumn(const Changes& from, Changes& to, std::size_t column) {
  const PartyColumn at = PartyColumnAt(column);
  if (at.kind == ColumnKind::kItem) {
    to.itemSelections[at.index] = from.itemSelections[at.index];
  } else if (at.kind == ColumnKind::kAttribute) {
    const RecordField& field = kAttributeFields[at.index];
    if (field.kind == FieldKind::kBig5Text) {
      to.attributes.nickname = from.attributes.nickname;
      to.attributes.gameNickname = from.attributes.gameNickname;
    } else {
      to.attributes.*field.change = from.attributes.*field.change;
    }
  }
}

bool SameInColumn(const Changes& one, const Changes& other, std::size_t column) {
  Changes copy = other;
  CopyColumn(one, copy, column);
  return copy == other;
}

}  // namespace

void PartyChoices::SetSave(const Party& party, const std::array<ShownValues, kPartySize>& shown,
                           std::uint32_t money) {
  party_ = party;
  shown_ = shown;
  savedMoney_ = MoneyText(money);
  if (money_ == savedMoney_) money_.reset();
  // Each choice is a value, kept as the user chose it over whatever the save now holds.
  for (std::size_t character = 0; character < kPartySize; ++character) {
    changes_[character] = Chosen(character, changes_[character]);
  }
}

ShownValues PartyChoices::Display(std::size_t character) const {
  return WithChanges(shown_[character], changes_[character]);
}

bool PartyChoices::Changed(std::size_t character, std::size_t column) const {
  return column < kPartyColumnCount && !SameInColumn(changes_[character], Changes{}, column);
}

bool PartyChoices::Empty() const { return !money_ && NoCharacterChoices(); }

bool PartyChoices::NoCharacterChoices() const {
  return std::all_of(changes_.begin(), changes_.end(),
                     [](const Changes& changes) { return changes.Empty(); });
}

PartyChanges PartyChoices::All() const {
  PartyChanges all;
  all.characters = changes_;
  all.moneyText = money_;
  return all;
}

void PartyChoices::SetMoney(std::string moneyText) {
  if (moneyText == savedMoney_) {
    money_.reset();
  } else {
    money_ = std::move(moneyText);
  }
}

Changes PartyChoices::WithoutShown(std::size_t character, const Changes& changes) const {
  const ShownValues& shown = shown_[character];
  Changes chosen = changes;
  chosen.moneyText.reset();
  const ShownValues display = WithChanges(shown, chosen);
  return ChangesSince(shown, display.itemSelections, shown.moneyText, display.attributes);
}

Changes PartyChoices::Chosen(std::size_t character, const Changes& changes) const {
  // Of a character the save does not hold, nothing can be written.
  if (!party_[character].present) return Changes{};
  Changes chosen = WithoutShown(character, changes);
  // Bytes taken from another save are told from the save's by themselves: their text may show
  // as the save's does and still be other bytes.
  if (const std::optional<std::string>& bytes = changes.attributes.gameNickname) {
    const bool saves = *bytes == party_[character].view.gameNickname;
    chosen.attributes.nickname = saves ? std::nullopt : changes.attributes.nickname;
    chosen.attributes.gameNickname = saves ? std::nullopt : bytes;
  }
  return chosen;
}

void PartyChoices::Keep(std::size_t character, const Changes& changes) {
  if (character >= kPartySize) return;
  Changes kept = changes;
  const AttributeChanges& now = changes_[character].attributes;
  if (now.gameNickname && !kept.attributes.gameNickname &&
      kept.attributes.nickname.value_or(shown_[character].attributes.nickname) == *now.nickname) {
    kept.attributes.nickname = now.nickname;
    kept.attributes.gameNickname = now.gameNickname;
  }
  changes_[character] = Chosen(character, kept);
}

Changes PartyChoices::Taken(std::size_t character, const PartyMember& other, Changes chosen,
                            std::size_t entries) const {
  const PartyMember& mine = party_[character];
  for (const RecordField& field : kAttributeFields) {
    if (!FieldInRecord(field, mine.recordBytes) || !FieldInRecord(field, other.recordBytes)) {
      continue;
    }
    if (field.kind == FieldKind::kNumber) {
      chosen.attributes.*field.change = other.view.*field.value;
    } else if (other.view.gameNickname == mine.view.gameNickname) {
      chosen.attributes.nickname.reset();
      chosen.attributes.gameNickname.reset();
    } else {
      chosen.attributes.nickname = other.view.nickname;
      chosen.attributes.gameNickname = other.view.gameNickname;
    }
  }
  for (std::size_t item = 0; item < chosen.itemSelections.size(); ++item) {
    const std::size_t slot = kFirstItemSlot + item;
    if (!SlotInRecord(slot, mine.recordBytes) || !SlotInRecord(slot, other.recordBytes)) continue;
    const unsigned number = other.view.slotItemNumbers[slot];
    if (number >= 1 && number <= entries) {
      chosen.itemSelections[item] = static_cast<int>(number) - 1;
    } else if (number == mine.view.slotItemNumbers[slot]) {
      chosen.itemSelections[item] = -1;
    }
  }
  return chosen;
}

bool PartyChoices::TakeFrom(const Party& other, std::span<const std::size_t> characters,
                            std::size_t entries) {
  std::vector<CellStep> cells;
  for (const std::size_t character : characters) {
    if (character >= kPartySize || !party_[character].present || !other[character].present) {
      continue;
    }
    Changes& chosen = changes_[character];
    const Changes before = chosen;
    chosen = Chosen(character, Taken(character, other[character], chosen, entries));
    // One cell a column, so that Undo takes each back as a step of the table would.
    for (std::size_t column = 0; column < kPartyColumnCount; ++column) {
      if (!SameInColumn(before, chosen, column)) {
        cells.push_back({character, column, before, chosen});
      }
    }
  }
  if (cells.empty()) return false;
  steps_.push_back(std::move(cells));
  return true;
}

void PartyChoices::TakeMoney(std::uint32_t money) { SetMoney(MoneyText(money)); }

template <typename Set>
bool PartyChoices::Step(std::span<const std::size_t> characters, std::size_t column,
                        const Set& set) {
  std::vector<CellStep> cells;
  for (const std::size_t character : characters) {
    if (character >= kPartySize || !Editable(party_[character], column)) continue;
    Changes& chosen = changes_[character];
    const Changes before = chosen;
    set(character, chosen);
    chosen = Chosen(character, chosen);
    if (chosen != before) cells.push_back({character, column, before, chosen});
  }
  if (cells.empty()) return false;
  steps_.push_back(std::move(cells));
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
    // A record cut short between the two values has none after the slash to fill up to.
    if (!FieldInRecord(after, party_[character].recordBytes)) return;
    chosen.attributes.*before.change = Display(character).attributes.*after.value;
  });
}

bool PartyChoices::SetNickname(std::span<const std::size_t> characters,
                               const std::string& nickname) {
  return Step(characters, kNicknameField, [&](std::size_t, Changes& chosen) {
    chosen.attributes.nickname = nickname;
    chosen.attributes.gameNickname.reset();
  });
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
  const std::vector<CellStep> cells = std::move(steps_.back());
  steps_.pop_back();
  for (const CellStep& cell : cells) {
    Changes& chosen = changes_[cell.character];
    // A value chosen again since, in the main window, is the user's newer choice.
    if (!SameInColumn(chosen, cell.after, cell.column)) continue;
    CopyColumn(cell.before, chosen, cell.column);
    // The save may have been read again since the step was taken.
    chosen = Chosen(cell.character, chosen);
  }
  return true;
}

void PartyChoices::Written(const PartyChanges& written) {
  for (std::size_t character = 0; character < kPartySize; ++character) {
    Changes& chosen = changes_[character];
    for (std::size_t column = 0; column < kPartyColumnCount; ++column) {
      if (SameInColumn(chosen, written.characters[character], column)) {
        CopyColumn(Changes{}, chosen, column);
      }
    }
  }
  if (money_ == written.moneyText) money_.reset();
  steps_.clear();
}

void PartyChoices::Clear() {
  changes_ = {};
  steps_.clear();
  money_.reset();
}

}  // namespace gamedata
