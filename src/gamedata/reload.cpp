#include "gamedata/reload.h"

#include <string>

#include "codec/hex_text.h"

namespace gamedata {
namespace {

ReloadResult Outcome(ReloadOutcome outcome) {
  ReloadResult result;
  result.outcome = outcome;
  return result;
}

// The refusal that tells why the save could not be read again.
ReloadOutcome RefusalFor(SaveReading reading) {
  switch (reading) {
    case SaveReading::kGone:
      return ReloadOutcome::kSaveGone;
    case SaveReading::kFolder:
      return ReloadOutcome::kSaveIsFolder;
    case SaveReading::kLink:
      return ReloadOutcome::kSaveIsLink;
    case SaveReading::kNotAFile:
      return ReloadOutcome::kSaveNotAFile;
    case SaveReading::kTooShort:
      return ReloadOutcome::kSaveTooShort;
    case SaveReading::kTooLarge:
      return ReloadOutcome::kSaveTooLarge;
    case SaveReading::kRead:
    case SaveReading::kLocked:
    case SaveReading::kUnreadable:
      break;
  }
  return ReloadOutcome::kSaveUnreadable;
}

}  // namespace

ReloadResult ReloadSave(EditorState& state, std::optional<std::size_t> listedCharacter,
                        const codec::EventPump& pump) {
  if (state.status == SaveStatus::kNone) return Outcome(ReloadOutcome::kNoSaveOpen);
  const std::filesystem::path path = state.savePath;
  FileRead save = state.files->ReadWholeFileNoFollow(path);
  // What the state shows stays on show, but no write may start from it: the file no longer
  // holds it.
  const auto refuse = [&](ReloadOutcome outcome) {
    state.status = Unread(state.status);
    return Outcome(outcome);
  };
  const SaveReading reading = JudgeSaveRead(*state.files, path, save);
  if (reading != SaveReading::kRead) return refuse(RefusalFor(reading));
  if (Current(state.status) && save.identity == state.saveIdentity &&
      save.bytes == state.saveBytes) {
    return Outcome(ReloadOutcome::kUnchanged);
  }

  HexText saveHex = codec::BytesToHexText(save.bytes, pump);
  if (state.status == SaveStatus::kNone || state.savePath != path) {
    return Outcome(ReloadOutcome::kNoSaveOpen);
  }
  state.saveBytes = std::move(save.bytes);
  state.saveIdentity = save.identity;
  state.saveHex = std::move(saveHex);
  state.status = ReadAgain(state.status);
  // The game's content counts as newly opened: it is backed up before the first write to it.
  state.backupPath.clear();
  // The record found in the old content may stand elsewhere now, or be gone.
  state.recordHex.clear();
  if (!listedCharacter) return Outcome(ReloadOutcome::kReloaded);
  ReloadResult result;
  result.view = FindListedCharacter(state, *listedCharacter, pump);
  result.outcome = result.view ? ReloadOutcome::kReloaded : ReloadOutcome::kCharacterGone;
  return result;
}

bool FileHoldsLoadedSave(const EditorState& state) {
  if (!Current(state.status)) return false;
  const FileRead save = state.files->ReadWholeFileNoFollow(state.savePath);
  return save.Read() && save.identity == state.saveIdentity && save.bytes == state.saveBytes;
}

std::string MoneyText(std::uint32_t money) { return std::to_string(money); }

ShownValues ShownFor(const CharacterView& view, std::size_t entries) {
  ShownValues shown;
  for (std::size_t item = 0; item < shown.itemSelections.size(); ++item) {
    const unsigned number = view.slotItemNumbers[kFirstItemSlot + item];
    // A number no entry has selects none: the last entry would show an item the slot does not
    // hold, and picking that entry would then be taken for no change.
    shown.itemSelections[item] =
        number == 0 || number > entries ? -1 : static_cast<int>(number) - 1;
    shown.itemNumbers[item] = number;
  }
  shown.moneyText = MoneyText(view.money);
  shown.attributes = view;
  return shown;
}

ShownValues WithChanges(ShownValues shown, const Changes& changes) {
  for (std::size_t item = 0; item < shown.itemSelections.size(); ++item) {
    if (changes.itemSelections[item] != -1) {
      shown.itemSelections[item] = changes.itemSelections[item];
    }
  }
  if (changes.moneyText) shown.moneyText = *changes.moneyText;
  shown.attributes = WithAttributeChanges(shown.attributes, changes.attributes);
  return shown;
}

}  // namespace gamedata
