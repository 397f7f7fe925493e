#pragma once

// The user's unwritten choices: the values and items of every character of the character list
// and the party's money. The one place they live: the main window and the party table write into
// it the moment the user changes something and draw what they show from it, and 修改 writes what
// it holds. The party table's steps can be taken back.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gamedata/apply_changes.h"
#include "gamedata/party.h"

namespace gamedata {

class PartyChoices {
 public:
  // The save the choices are laid over, read again: `party` as ReadParty gives it, `shown`,
  // for each character, its values as the window shows them (ShownFor), and the save's `money`
  // (SaveMoney). Each choice is kept, less the values that now equal what is shown, and those of
  // a character the save no longer holds; the money typed is kept unless it is now the save's
  // (MoneyText); the steps to take back are kept too (Undo).
  void SetSave(const Party& party, const std::array<ShownValues, kPartySize>& shown,
               std::uint32_t money);

  // The save's party as SetSave last gave it.
  const Party& Members() const { return party_; }
  const PartyMember& Member(std::size_t character) const { return party_[character]; }
  // What the user chose for `character`, as changes of its shown values (no money).
  const Changes& For(std::size_t character) const { return changes_[character]; }
  // The values on show for `character`: its shown values with its choices laid over.
  ShownValues Display(std::size_t character) const;
  // Whether `character`'s value in `column` of the party table differs from the save's.
  bool Changed(std::size_t character, std::size_t column) const;
  // True while there is no choice at all, the money's included.
  bool Empty() const;
  // True while no character has a choice (whatever the money).
  bool NoCharacterChoices() const;
  // Every character's choices and the money, as ApplyPartyChanges takes them.
  PartyChanges All() const;

  // The money as typed (GBK), whatever is on show: a text that is the save's money (MoneyText)
  // is no choice.
  void SetMoney(std::string moneyText);
  // The money typed, when it is a choice.
  const std::optional<std::string>& Money() const { return money_; }
  // What the money box shows: the money typed, else the save's.
  std::string MoneyOnShow() const { return money_.value_or(savedMoney_); }

  // Puts `changes` (their money not read) in place of `character`'s choices, as the main
  // window's controls hold them: no step to take back. Values equal to the shown ones are no
  // choice, nor is anything for a character the save does not hold. A nickname taken from
  // another save (TakeFrom) keeps its bytes while `changes` keep its text (or set no nickname
  // and the text is the one shown), as the window's controls hold the text alone.
  void Keep(std::size_t character, const Changes& changes);

  // 采用: the values of each of `characters` that `other`, the party of another save or of a
  // backup (ReadParty), holds become its choices, as one step that Undo takes back. For a
  // character both saves hold, each field of kAttributeFields and each item slot that both
  // records hold whole (FieldInRecord, SlotInRecord) takes `other`'s value, so that exactly those
  // that differ from the save's are chosen afterwards; choices that equal `other`'s value there go.
  // The nickname is taken as `other`'s own bytes (AttributeChanges::gameNickname), its text the
  // bytes converted for display. An item slot takes entry number - 1 of the catalogue's
  // `entries`; one whose number in `other` names no entry (0, no item, or beyond them) is left as
  // it is. The equipment is never taken, nor anything of a character either save lacks. False
  // when nothing changes. Nothing is written.
  bool TakeFrom(const Party& other, std::span<const std::size_t> characters, std::size_t entries);
  // 采用 of another save's money: the choice of money becomes its MoneyText (SetMoney).
  void TakeMoney(std::uint32_t money);

  // The steps of the party table. Each sets the value of `column` for each of `characters`
  // whose cell there is Editable and leaves the others; a value equal to the shown one takes the
  // choice back. A step that changes some value can be taken back by Undo; one that changes
  // nothing is no step and gives false.
  // A number: refused (false, nothing changed) above the field's maximum or in a column that
  // holds no number.
  bool SetNumber(std::span<const std::size_t> characters, std::size_t column, unsigned value);
  // The field's maximum, in a column of numbers.
  bool SetToMaximum(std::span<const std::size_t> characters, std::size_t column);
  // In a column of 体力 or 气力, either side of the slash: the value before the slash becomes the
  // one after it, as each character has it now (chosen or shown). False in other columns.
  bool FillUp(std::span<const std::size_t> characters, std::size_t column);
  // The nickname, GBK as typed: the caller has checked it (ReadNicknameText) for each character.
  // It replaces a nickname taken from another save, bytes and all.
  bool SetNickname(std::span<const std::size_t> characters, const std::string& nickname);
  // An item slot's column: `entry` of the catalogue (0 and up).
  bool SetItem(std::span<const std::size_t> characters, std::size_t column, int entry);

  // Takes back the last step not yet taken back: each value it set goes back to what it was
  // before the step, unless it was chosen again since (Keep), and a character the save no longer
  // holds gets no choice. False when there is no step to take back.
  bool Undo();
  // After a write of `written`: drops each choice equal to the value written (the money's
  // included), keeping those chosen since (while the write ran), and every step, so that Undo
  // never brings back a value the save now holds.
  void Written(const PartyChanges& written);
  // Drops every choice, the money's, and every step: after an open, a restore, or a write the
  // save could not be read back from.
  void Clear();

 private:
  // One value a step set: the choices of `character` before and after it.
  struct CellStep {
    std::size_t character = 0;
    std::size_t column = 0;
    Changes before;
    Changes after;
  };

  // Runs `set` on the changes of each of `characters` editable in `column`, as one step.
  template <typename Set>
  bool Step(std::span<const std::size_t> characters, std::size_t column, const Set& set);
  // `changes` less the values equal to `character`'s shown ones.
  Changes WithoutShown(std::size_t character, const Changes& changes) const;
  // `changes` as choices of `character`: WithoutShown, and none for a character the save does
  // not hold; a nickname of bytes taken from another save is kept unless they are the save's.
  Changes Chosen(std::size_t character, const Changes& changes) const;
  // `chosen` with `character`'s values as `other` holds them, as TakeFrom takes them.
  Changes Taken(std::size_t character, const PartyMember& other, Changes chosen,
                std::size_t entries) const;

  Party party_{};
  std::array<ShownValues, kPartySize> shown_{};
  std::array<Changes, kPartySize> changes_{};
  std::vector<std::vector<CellStep>> steps_;
  // The save's money as MoneyText gives it, and the money typed when it differs.
  std::string savedMoney_;
  std::optional<std::string> money_;
};

}  // namespace gamedata
