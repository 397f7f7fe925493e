#include "gamedata/write_save.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include "codec/path_text.h"
#include "gamedata/system.h"

namespace gamedata {
namespace {

// Backups of one second share a name; a few numbered alternatives are plenty.
constexpr int kBackupAttempts = 10;

WriteResult Outcome(WriteOutcome outcome) {
  WriteResult result;
  result.outcome = outcome;
  return result;
}

std::optional<std::filesystem::path> MakeBackup(EditorState& state,
                                                const std::filesystem::path& savePath,
                                                std::span<const std::uint8_t> content) {
  const auto now = state.clock();
  for (int attempt = 0; attempt < kBackupAttempts; ++attempt) {
    const std::filesystem::path candidate = BackupPathFor(savePath, now, attempt);
    if (state.files->CreateNewFile(candidate, content)) return candidate;
    // Only a name already taken is worth another try; any other failure would repeat.
    if (!state.files->Exists(candidate)) return std::nullopt;
  }
  return std::nullopt;
}

// Lays the patches over `bytes` in order, each keeping the bytes it replaced, so that
// ExchangeBack, going the other way, gives the bytes as they were.
void Exchange(Bytes& bytes, std::vector<SavePatch>& patches) {
  for (SavePatch& patch : patches) {
    std::swap_ranges(patch.bytes.begin(), patch.bytes.end(),
                     bytes.begin() + static_cast<std::ptrdiff_t>(patch.offset));
  }
}

void ExchangeBack(Bytes& bytes, std::vector<SavePatch>& patches) {
  for (auto patch = patches.rbegin(); patch != patches.rend(); ++patch) {
    std::swap_ranges(patch->bytes.begin(), patch->bytes.end(),
                     bytes.begin() + static_cast<std::ptrdiff_t>(patch->offset));
  }
}

std::size_t PatchedBytes(const std::vector<SavePatch>& patches) {
  std::size_t total = 0;
  for (const SavePatch& patch : patches) total += patch.bytes.size();
  return total;
}

bool WriteWhole(WritableFile& file, const Bytes& bytes) {
  return file.Rewind() && file.Write(bytes) && file.Flush();
}

// Closes the handle in state.saveFile, whatever the outcome. False when closing reported an
// error.
bool CloseSaveFile(EditorState& state) {
  const bool closed = state.saveFile->Close();
  state.saveFile.reset();
  return closed;
}

}  // namespace

std::filesystem::path BackupPathFor(const std::filesystem::path& savePath,
                                    std::chrono::system_clock::time_point when, int attempt) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  const std::tm local = LocalTime(seconds);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = std::string(".") + stamp;
  if (attempt > 0) {
    name += '-';
    name += std::to_string(attempt);
  }
  name += ".bak";
  return codec::JoinPath(savePath.parent_path(),
                         savePath.filename().native() + std::filesystem::path(name).native());
}

WriteResult WriteSaveInPlace(EditorState& state, std::vector<SavePatch> patches, BackupRule rule,
                             const codec::EventPump& pump) {
  if (!Current(state.status)) return Outcome(WriteOutcome::kNoCurrentSave);
  const std::size_t size = state.saveBytes.size();
  if (state.saveHex.size() != 2 * size ||
      !std::all_of(patches.begin(), patches.end(), [size](const SavePatch& patch) {
        return patch.offset <= size && patch.bytes.size() <= size - patch.offset;
      })) {
    return Outcome(WriteOutcome::kLengthMismatch);
  }
  // How far the road has gone with the file, which is what running out of memory means for it.
  enum class Stage { kChecking, kWriting, kWritten, kReloading };
  Stage stage = Stage::kChecking;
  // Whether saveBytes hold the patched save, the loaded bytes being kept in the patches.
  bool patched = false;
  WriteResult result;
  try {
    const std::filesystem::path path = state.savePath;

    // Opened first and kept to the end: a read-only save is refused before a backup is left
    // behind, and no file put at the path meanwhile can receive these bytes.
    state.saveFile = state.files->OpenExisting(path);
    if (!state.saveFile) return Outcome(WriteOutcome::kOpenFailed);
    const auto refuse = [&](WriteOutcome outcome) {
      (void)CloseSaveFile(state);  // nothing was written, so a failed close loses nothing
      result.outcome = outcome;
      result.backupPath = state.backupPath;
      return std::move(result);
    };
    if (state.saveFile->Identity() != state.saveIdentity) {
      return refuse(WriteOutcome::kSaveReplaced);
    }

    // The file is compared with what was loaded block by block, and the backup is taken from
    // the loaded bytes once the file is known to hold exactly them: a large save is never read
    // into a further copy.
    if (!state.saveFile->Holds(state.saveBytes)) return refuse(WriteOutcome::kSaveChangedOnDisk);
    if (rule == BackupRule::kEveryWrite || state.backupPath.empty()) {
      std::optional<std::filesystem::path> backup = MakeBackup(state, path, state.saveBytes);
      if (!backup) return refuse(WriteOutcome::kBackupFailed);
      state.backupPath = std::move(*backup);
      result.madeBackup = true;
    }
    result.backupPath = state.backupPath;
    // The game may have written the save while the backup was being made.
    if (!state.saveFile->Holds(state.saveBytes)) return refuse(WriteOutcome::kSaveChangedOnDisk);

    stage = Stage::kWriting;
    Exchange(state.saveBytes, patches);
    patched = true;
    if (!WriteWhole(*state.saveFile, state.saveBytes)) {
      ExchangeBack(state.saveBytes, patches);
      patched = false;
      const bool restored = WriteWhole(*state.saveFile, state.saveBytes) &&
                            state.saveFile->Holds(state.saveBytes) && CloseSaveFile(state);
      if (state.saveFile) (void)CloseSaveFile(state);
      // Unless the file holds the loaded bytes again, no further write may start from them.
      if (!restored) state.status = SaveStatus::kOwnWriteInDoubtUnread;
      result.outcome = restored ? WriteOutcome::kWriteFailedRestored : WriteOutcome::kWriteFailed;
      return result;
    }
    stage = Stage::kWritten;
    // Read back: what the file holds becomes the loaded save. Only when it is not what was
    // written is it read whole, to show the state as the file now stands.
    const bool asWritten = state.saveFile->Holds(state.saveBytes);
    std::optional<Bytes> readBack = asWritten ? std::nullopt : state.saveFile->ReadAll();
    const bool closed = CloseSaveFile(state);
    const bool verified = closed && asWritten;
    if (!verified) result.outcome = WriteOutcome::kVerifyFailed;

    if (asWritten && PatchedBytes(patches) <= kMendedBytes) {
      // The text changes where the bytes did, and nothing runs in between.
      for (const SavePatch& patch : patches) {
        const std::size_t length = patch.bytes.size();
        codec::WriteHexText(std::span(state.saveBytes).subspan(patch.offset, length),
                            std::span(state.saveHex).subspan(2 * patch.offset, 2 * length));
      }
      state.status = verified ? SaveStatus::kCurrent : SaveStatus::kOwnWriteInDoubtUnread;
      return result;
    }

    // The whole save is converted again, letting events run. The loaded text and the bytes
    // kept to undo the write are released first, and the bytes move out of the state while
    // they are converted, so a large save never has two copies of either alive; until the end
    // the status is not Current.
    state.status = Unread(state.status);
    stage = Stage::kReloading;
    std::vector<SavePatch>().swap(patches);
    HexText().swap(state.saveHex);
    // Nothing, when the file could not be read back.
    Bytes reloaded;
    if (asWritten) {
      reloaded.swap(state.saveBytes);
    } else if (readBack) {
      reloaded.swap(*readBack);
    }
    Bytes().swap(state.saveBytes);
    HexText reloadedHex = codec::BytesToHexText(reloaded, pump);
    // A load finished by a handler during the conversion owns the state now.
    if (state.savePath != path || Current(state.status)) return result;
    state.saveBytes = std::move(reloaded);
    state.saveHex = std::move(reloadedHex);
    state.status = verified ? SaveStatus::kCurrent : SaveStatus::kOwnWriteInDoubtUnread;
    return result;
  } catch (const std::bad_alloc&) {
    if (state.saveFile) (void)CloseSaveFile(state);
    switch (stage) {
      case Stage::kChecking:
        result.outcome = WriteOutcome::kOutOfMemory;
        break;
      case Stage::kWriting:
        // The loaded bytes again, which the text still describes.
        if (patched) ExchangeBack(state.saveBytes, patches);
        state.status = SaveStatus::kOwnWriteInDoubtUnread;
        result.outcome = WriteOutcome::kWriteFailed;
        break;
      case Stage::kWritten:
        state.status = SaveStatus::kOwnWriteInDoubtUnread;
        result.outcome = WriteOutcome::kWrittenNotReloaded;
        break;
      case Stage::kReloading:
        // The status was made Unread before the conversion, or Current by a load that owns the
        // state now; either way it tells whose the doubt is.
        if (!Current(state.status)) state.status = SaveStatus::kOwnWriteInDoubtUnread;
        result.outcome = WriteOutcome::kWrittenNotReloaded;
        break;
    }
    return result;
  }
}

}  // namespace gamedata
