// ApplyChanges, or ApplyPartyChanges with the same changes for 林冲 (found by the party's one
// pass, which must find the record FindCharacter finds), on an arbitrary save, selections, money
// text, attribute values and file faults,
// through the in-memory file system: the file's length never changes, a refusal writes nothing
// and leaves the state alone, a reported write leaves exactly the bytes the state holds with
// each attribute as asked, and no byte outside the slots, the money and the attribute fields
// that were asked for ever changes (of the nickname, its Big5 bytes and the zero after them).

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "codec/chinese_text.h"
#include "codec/hex_text.h"
#include "gamedata/apply_changes.h"
#include "gamedata/character.h"
#include "gamedata/hex_search.h"
#include "gamedata/nickname.h"
#include "gamedata/open_save.h"
#include "support/fake_files.h"

namespace {

const std::filesystem::path kSave = "/game/Save/save1.sav";
const std::filesystem::path kCatalogue = "/game/Data/Goods.dab";

bool IsRefusal(gamedata::WriteOutcome outcome) {
  using gamedata::WriteOutcome;
  switch (outcome) {
    case WriteOutcome::kNothingToChange:
    case WriteOutcome::kMoneyNotANumber:
    case WriteOutcome::kNegativeMoney:
    case WriteOutcome::kMoneyTooLarge:
    case WriteOutcome::kBadItemCode:
    case WriteOutcome::kNoCurrentSave:
    case WriteOutcome::kOwnWriteInDoubt:
    case WriteOutcome::kRecordNotInSave:
    case WriteOutcome::kSlotOutsideRecord:
    case WriteOutcome::kBadAttribute:
    case WriteOutcome::kAttributeOutsideRecord:
    case WriteOutcome::kSaveTooShort:
    case WriteOutcome::kLengthMismatch:
    case WriteOutcome::kOpenFailed:
    case WriteOutcome::kSaveReplaced:
    case WriteOutcome::kSaveChangedOnDisk:
    case WriteOutcome::kBackupFailed:
      return true;
    default:
      return false;
  }
}

// A catalogue whose records carry numbers 1 to 200, cut after `length` bytes when shorter. The
// names are empty: converting them costs time and is not what this target tests.
std::vector<std::uint8_t> Catalogue(std::size_t length) {
  std::vector<std::uint8_t> bytes = {0x47, 0x4F, 0x4F, 0x00, 0x01, 0xC8, 0x00, 0x0B, 0x00,
                                     0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00};
  for (int k = 1; k <= 200; ++k) {
    std::vector<std::uint8_t> record(198, 0);
    record[70] = static_cast<std::uint8_t>(k);
    record[194] = static_cast<std::uint8_t>(k);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  if (length < bytes.size()) bytes.resize(length);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  testsupport::FakeFiles files;
  files.Put(kCatalogue, Catalogue(input.ConsumeIntegralInRange<std::size_t>(0, 40000)));
  gamedata::Changes changes;
  // Half the slots left alone, so that writes of the money or the attributes alone come often.
  for (int& selection : changes.itemSelections) {
    selection = input.ConsumeBool() ? -1 : input.ConsumeIntegralInRange<int>(-2, 201);
  }
  if (input.ConsumeBool()) changes.moneyText = input.ConsumeRandomLengthString(16);
  for (const gamedata::RecordField& field : gamedata::kAttributeFields) {
    if (!input.ConsumeBool()) continue;
    if (field.kind == gamedata::FieldKind::kBig5Text) {
      changes.attributes.nickname = input.ConsumeRandomLengthString(12);
    } else {
      // Now and then one above the field's range.
      changes.attributes.*field.change =
          input.ConsumeIntegralInRange<unsigned>(0, field.maximum + 1);
    }
  }
  const bool withName = input.ConsumeBool();
  const std::size_t nameAt = input.ConsumeIntegralInRange<std::size_t>(0, 1024);
  // Short inputs still give saves long enough to hold the money and whole records.
  const std::size_t saveSize = input.ConsumeIntegralInRange<std::size_t>(0, 1024);
  auto& faults = files.faults;
  faults.open = input.ConsumeProbability<float>() < 0.1f;
  faults.failingWrites = input.ConsumeIntegralInRange<int>(0, 3) == 0 ? 1 : 0;
  faults.bytesBeforeFailure = input.ConsumeIntegralInRange<std::size_t>(0, 4096);
  faults.rewind = input.ConsumeProbability<float>() < 0.1f;
  faults.failingFlushes = input.ConsumeIntegralInRange<int>(0, 5) == 0 ? 1 : 0;
  faults.failingCloses = input.ConsumeIntegralInRange<int>(0, 5) == 0 ? 1 : 0;
  faults.createNew = input.ConsumeProbability<float>() < 0.1f;
  const std::size_t everyBytes = input.ConsumeIntegralInRange<std::size_t>(256, 8192);
  const bool asParty = input.ConsumeBool();
  std::vector<std::uint8_t> save = input.ConsumeRemainingBytes<std::uint8_t>();
  save.resize(std::max(save.size(), saveSize), 0);
  // 林冲 in the game's text, so that a record is found often.
  const std::uint8_t name[] = {0xAA, 0x4C, 0xA8, 0x52};
  if (withName && nameAt + sizeof name <= save.size()) {
    std::copy(std::begin(name), std::end(name), save.begin() + static_cast<std::ptrdiff_t>(nameAt));
  }
  files.Put(kSave, save);

  gamedata::EditorState state;
  state.files = &files;
  const codec::EventPump pump{[] {}, everyBytes};
  if (!gamedata::OpenSave(state, kSave, pump).Succeeded()) std::abort();
  (void)gamedata::FindCharacter(state, "\xC1\xD6\xB3\xE5", pump);  // 林冲 in GBK

  const std::vector<std::uint8_t> saveBytes = state.saveBytes;
  const std::string saveHex = state.saveHex;
  const std::size_t recordAt = gamedata::FindOnByteBoundary(saveHex, state.recordHex);
  files.calls = {};
  gamedata::WriteResult result;
  if (asParty) {
    constexpr std::size_t kLinChong = 5;
    gamedata::PartyChanges party;
    party.characters[kLinChong] = changes;
    party.characters[kLinChong].moneyText.reset();
    party.moneyText = changes.moneyText;
    result = gamedata::ApplyPartyChanges(state, party, pump);
  } else {
    result = gamedata::ApplyChanges(state, changes, pump);
  }
  const std::vector<std::uint8_t> after = *files.Content(kSave);

  if (after.size() != save.size()) std::abort();
  if (state.saveFile) std::abort();
  if (IsRefusal(result.outcome)) {
    if (after != save || files.calls.writes != 0) std::abort();
    if (state.saveBytes != saveBytes || state.saveHex != saveHex) std::abort();
  }
  // The nickname field's bytes that a write of it covers: its Big5 bytes and a zero when fewer
  // than the field's width.
  const gamedata::RecordField& nicknameField = gamedata::kAttributeFields[gamedata::kNicknameField];
  std::string nickname;
  if (changes.attributes.nickname) {
    nickname = gamedata::ReadNicknameText(*changes.attributes.nickname,
                                          gamedata::GameNickname(state.recordHex))
                   .big5;
    if (nickname.size() < nicknameField.width) nickname.push_back('\0');
  }
  // Whatever happened, a byte differs only where a slot, the money or an attribute was asked for.
  const auto asked = [&](std::size_t at) {
    if (changes.moneyText && at >= gamedata::kMoneyOffset &&
        at < gamedata::kMoneyOffset + gamedata::kMoneyBytes) {
      return true;
    }
    for (const gamedata::RecordField& field : gamedata::kAttributeFields) {
      const std::size_t from = recordAt / 2 + field.offset;
      const std::size_t width =
          field.kind == gamedata::FieldKind::kBig5Text ? nickname.size() : field.width;
      if (changes.attributes.Sets(field) && recordAt != std::string::npos && at >= from &&
          at < from + width) {
        return true;
      }
    }
    for (std::size_t item = 0; item < 4; ++item) {
      const std::size_t slot = recordAt / 2 + gamedata::kSlotOffsets[3 + item];
      if (changes.itemSelections[item] != -1 && recordAt != std::string::npos && at >= slot &&
          at < slot + gamedata::kSlotBytes) {
        return true;
      }
    }
    return false;
  };
  for (std::size_t at = 0; at < after.size(); ++at) {
    if (after[at] != save[at] && !asked(at)) std::abort();
  }
  switch (result.outcome) {
    case gamedata::WriteOutcome::kWriteFailedRestored:
      if (after != save) std::abort();
      break;
    case gamedata::WriteOutcome::kWritten:
      if (after != state.saveBytes || codec::BytesToHexText(after) != state.saveHex) std::abort();
      if (changes.moneyText && gamedata::ReadMoneyText(*changes.moneyText).status !=
                                   gamedata::MoneyReading::Status::kValue) {
        std::abort();
      }
      for (const gamedata::RecordField& field : gamedata::kAttributeFields) {
        if (!changes.attributes.Sets(field)) continue;
        const std::size_t from = recordAt / 2 + field.offset;
        if (field.kind == gamedata::FieldKind::kBig5Text) {
          if (!std::equal(nickname.begin(), nickname.end(),
                          after.begin() + static_cast<std::ptrdiff_t>(from),
                          [](char written, std::uint8_t held) {
                            return static_cast<std::uint8_t>(written) == held;
                          })) {
            std::abort();
          }
        } else {
          unsigned value = 0;
          for (std::size_t i = 0; i < field.width; ++i)
            value |= unsigned{after[from + i]} << (8 * i);
          if (value != *(changes.attributes.*field.change)) std::abort();
        }
      }
      break;
    default:
      break;
  }
  return 0;
}
