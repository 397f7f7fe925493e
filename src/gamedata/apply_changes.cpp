#include "gamedata/apply_changes.h"

#include <optional>
#include <string>

#include "codec/hex_text.h"
#include "codec/path_text.h"
#include "gamedata/character.h"
#include "gamedata/hex_search.h"
#include "gamedata/open_save.h"
#include "gamedata/system.h"

namespace gamedata {
namespace {

constexpr std::size_t kFirstItemSlot = 3;  // items 1 to 4 follow weapon, clothes and hat
constexpr std::size_t kMoneyHexAt = 2 * kMoneyOffset;
constexpr std::size_t kMoneyHexLength = 8;
// Backups of one second share a name; a few numbered alternatives are plenty.
constexpr int kBackupAttempts = 10;

ApplyResult Outcome(WriteOutcome outcome, int slot = -1) {
  ApplyResult result;
  result.outcome = outcome;
  result.slot = slot;
  return result;
}

std::size_t ItemSlotHexAt(std::size_t item) { return 2 * kSlotOffsets[kFirstItemSlot + item]; }

// The ASCII form of a GBK text for reading a number: full-width forms become their ASCII
// counterparts; every other character is kept as it is.
std::string AsciiForms(std::string_view gbk) {
  gbk = gbk.substr(0, gbk.find('\0'));
  std::string ascii;
  ascii.reserve(gbk.size());
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    const auto lead = static_cast<unsigned char>(gbk[i]);
    if (lead < 0x81 || lead > 0xFE || i + 1 == gbk.size()) {
      ascii += gbk[i];
      continue;
    }
    const auto trail = static_cast<unsigned char>(gbk[++i]);
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
      ascii += static_cast<char>(trail - 0x80);
    } else if (lead == 0xA1 && trail == 0xA1) {
      ascii += ' ';
    } else if (lead == 0xA1 && trail == 0xAB) {
      ascii += '~';
    } else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) {
      ascii += '*';
    } else {
      ascii += static_cast<char>(lead);
      ascii += static_cast<char>(trail);
    }
  }
  return ascii;
}

std::optional<std::filesystem::path> MakeBackup(FileAccess& files,
                                                const std::filesystem::path& savePath,
                                                std::span<const std::uint8_t> content) {
  const auto now = std::chrono::system_clock::now();
  for (int attempt = 0; attempt < kBackupAttempts; ++attempt) {
    const std::filesystem::path candidate = BackupPathFor(savePath, now, attempt);
    if (files.CreateNewFile(candidate, content)) return candidate;
    // Only a name already taken is worth another try; any other failure would repeat.
    if (!files.Exists(candidate)) return std::nullopt;
  }
  return std::nullopt;
}

// After a failed write: puts the original bytes back, through the file still open in saveFile or
// through a new open when it is closed already, and checks that the file holds them again.
bool PutBackOriginal(EditorState& state, const std::filesystem::path& path, const Bytes& original) {
  bool written = false;
  if (state.saveFile) {
    written = state.saveFile->Rewind() && state.saveFile->Write(original);
  } else {
    state.saveFile = state.files->OpenExisting(path);
    written = state.saveFile && state.saveFile->Write(original);
  }
  const bool closed = state.saveFile && state.saveFile->Close();
  state.saveFile.reset();
  const std::optional<Bytes> now = state.files->ReadWholeFile(path);
  return written && closed && now && *now == original;
}

}  // namespace

std::int32_t ReadMoneyText(std::string_view moneyText) {
  const std::string text = AsciiForms(moneyText);
  std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
  if (at == std::string::npos) return 0;
  const bool negative = text[at] == '-';
  if (text[at] == '+' || text[at] == '-') ++at;
  std::uint32_t value = 0;  // wraps modulo 2^32, as the game's own reading does
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + static_cast<std::uint32_t>(text[at] - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

std::filesystem::path BackupPathFor(const std::filesystem::path& savePath,
                                    std::chrono::system_clock::time_point when, int attempt) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  const std::tm local = LocalTime(seconds);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = codec::PathToUtf8(savePath.filename()) + "." + stamp;
  if (attempt > 0) name += "-" + std::to_string(attempt);
  name += ".bak";
  return savePath.parent_path() / codec::PathFromUtf8(name);
}

ApplyResult ApplyChanges(EditorState& state, std::array<int, 4> itemSelections,
                         std::string_view moneyText, const codec::EventPump& pump) {
  const std::int32_t money = ReadMoneyText(moneyText);
  if (money < 0) return Outcome(WriteOutcome::kNegativeMoney);
  for (int item = 0; item < 4; ++item) {
    const int selection = itemSelections[item];
    if (selection == -1) continue;
    if (selection < 0 || static_cast<std::size_t>(selection) >= state.itemCodes.size() ||
        state.itemCodes[selection].size() != kItemCodeLength) {
      return Outcome(WriteOutcome::kBadItemCode, item);
    }
  }
  for (int item = 0; item < 4; ++item) {
    if (itemSelections[item] != -1 &&
        ItemSlotHexAt(item) + kItemCodeLength > state.recordHex.size()) {
      return Outcome(WriteOutcome::kSlotOutsideRecord, item);
    }
  }
  if (!state.saveHexCurrent) return Outcome(WriteOutcome::kNoCurrentSave);

  // Everything below works on copies, so handlers run by the pump cannot change what is written.
  const std::filesystem::path path = state.savePath;
  const Bytes original = state.saveBytes;
  HexText record = state.recordHex;
  for (int item = 0; item < 4; ++item) {
    if (itemSelections[item] == -1) continue;
    record.replace(ItemSlotHexAt(item), kItemCodeLength, state.itemCodes[itemSelections[item]]);
  }
  HexText save = state.saveHex;
  const std::size_t recordAt = FindOnByteBoundary(save, state.recordHex);
  const bool recordPatched = recordAt != std::string::npos;
  if (recordPatched) save.replace(recordAt, record.size(), record);
  // The money comes after the record, so it wins where the record covers the money field.
  if (save.size() < kMoneyHexAt + kMoneyHexLength) return Outcome(WriteOutcome::kSaveTooShort);
  save.replace(kMoneyHexAt, kMoneyHexLength,
               codec::SwapHexByteOrder(codec::IntegerToHexText(money, true)));

  const Bytes bytes = codec::HexPairsToBytes(save, pump);
  HexText().swap(save);  // a large save's working text is not needed past here
  // A load finished by a handler during the conversion made this write's base stale.
  if (!state.saveHexCurrent || state.savePath != path) {
    return Outcome(WriteOutcome::kNoCurrentSave);
  }
  if (bytes.size() != original.size()) return Outcome(WriteOutcome::kLengthMismatch);
  if (const std::optional<Bytes> onDisk = state.files->ReadWholeFile(path);
      !onDisk || *onDisk != original) {
    return Outcome(WriteOutcome::kSaveChangedOnDisk);
  }

  if (state.backupPath.empty()) {
    const std::optional<std::filesystem::path> backup = MakeBackup(*state.files, path, original);
    if (!backup) return Outcome(WriteOutcome::kBackupFailed);
    state.backupPath = *backup;
  }
  ApplyResult result;
  result.backupPath = state.backupPath;
  result.recordPatched = recordPatched;

  state.saveFile = state.files->OpenExisting(path);
  if (!state.saveFile) {
    result.outcome = WriteOutcome::kOpenFailed;
    return result;
  }
  bool written = state.saveFile->Write(bytes);
  if (written) {
    // A failed close may have lost data that the write had only buffered.
    written = state.saveFile->Close();
    state.saveFile.reset();
  }
  if (!written) {
    const bool restored = PutBackOriginal(state, path, original);
    // Unless the file holds the loaded bytes again, no further write may start from them.
    if (!restored) state.saveHexCurrent = false;
    result.outcome = restored ? WriteOutcome::kWriteFailedRestored : WriteOutcome::kWriteFailed;
    return result;
  }

  std::optional<Bytes> reloaded = state.files->ReadWholeFile(path);
  const bool readable = reloaded.has_value();
  Bytes reloadedBytes = readable ? std::move(*reloaded) : Bytes{};
  HexText reloadedHex = codec::BytesToHexText(reloadedBytes, pump);
  // A load finished by a handler during the conversion owns the state now.
  if (state.savePath != path) return result;
  const bool verified = readable && reloadedBytes == bytes;
  state.saveBytes = std::move(reloadedBytes);
  state.saveHex = std::move(reloadedHex);
  state.saveHexCurrent = verified;
  if (!verified) result.outcome = WriteOutcome::kVerifyFailed;
  return result;
}

}  // namespace gamedata
