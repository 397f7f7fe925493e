#include "gamedata/backups.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <tuple>

#include "codec/path_text.h"

namespace gamedata {
namespace {

using NameView = std::basic_string_view<std::filesystem::path::value_type>;

bool IsDigit(std::filesystem::path::value_type c) { return c >= '0' && c <= '9'; }

// Reads `count` digits at the front of `text` and drops them; nullopt when they are not all
// digits.
std::optional<int> TakeNumber(NameView& text, std::size_t count) {
  if (text.size() < count || !std::all_of(text.begin(), text.begin() + count, IsDigit)) {
    return std::nullopt;
  }
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) value = value * 10 + (text[i] - '0');
  text.remove_prefix(count);
  return value;
}

bool Take(NameView& text, char c) {
  if (text.empty() || text.front() != static_cast<std::filesystem::path::value_type>(c)) {
    return false;
  }
  text.remove_prefix(1);
  return true;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool IsRealDateAndTime(const BackupStamp& stamp) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (stamp.month < 1 || stamp.month > 12 || stamp.day < 1) return false;
  const int days = kDays[stamp.month - 1] + (stamp.month == 2 && IsLeapYear(stamp.year) ? 1 : 0);
  // A leap second shows as second 60.
  return stamp.day <= days && stamp.hour < 24 && stamp.minute < 60 && stamp.second <= 60;
}

}  // namespace

std::optional<BackupStamp> ParseBackupName(const std::filesystem::path& saveFileName,
                                           const std::filesystem::path& fileName) {
  static const std::filesystem::path kSuffix(".bak");
  const NameView save = saveFileName.native();
  NameView rest = fileName.native();
  if (save.empty() || rest.substr(0, save.size()) != save) return std::nullopt;
  rest.remove_prefix(save.size());
  BackupStamp stamp;
  for (const auto& [field, digits, separator] :
       {std::tuple{&stamp.year, 4, '.'}, std::tuple{&stamp.month, 2, '\0'},
        std::tuple{&stamp.day, 2, '\0'}, std::tuple{&stamp.hour, 2, '-'},
        std::tuple{&stamp.minute, 2, '\0'}, std::tuple{&stamp.second, 2, '\0'}}) {
    if (separator != '\0' && !Take(rest, separator)) return std::nullopt;
    const std::optional<int> value = TakeNumber(rest, static_cast<std::size_t>(digits));
    if (!value) return std::nullopt;
    *field = *value;
  }
  if (!IsRealDateAndTime(stamp)) return std::nullopt;
  if (Take(rest, '-')) {
    // BackupPathFor counts attempts from 1 and writes them plainly.
    std::size_t digits = 0;
    while (digits < rest.size() && digits < 4 && IsDigit(rest[digits])) ++digits;
    if (digits == 0 || rest.front() == '0') return std::nullopt;
    stamp.attempt = *TakeNumber(rest, digits);
  }
  if (rest != NameView(kSuffix.native())) return std::nullopt;
  return stamp;
}

std::optional<std::filesystem::path> BackedUpName(const std::filesystem::path& fileName) {
  // What follows the save's name: ".yyyyMMdd-HHmmss.bak", with "-n" of up to four digits.
  constexpr std::size_t kShortestStamp = 20;
  constexpr std::size_t kLongestStamp = kShortestStamp + 5;
  static const std::filesystem::path kSuffix(".bak");
  const auto& name = fileName.native();
  if (!name.ends_with(kSuffix.native())) return std::nullopt;
  for (std::size_t stamp = kShortestStamp; stamp <= kLongestStamp && stamp < name.size(); ++stamp) {
    std::filesystem::path save(name.substr(0, name.size() - stamp));
    if (ParseBackupName(save, fileName)) return save;
  }
  return std::nullopt;
}

std::vector<BackupFile> ListBackups(FileAccess& files, const std::filesystem::path& savePath,
                                    std::uint64_t saveSize) {
  const std::filesystem::path folder = savePath.parent_path();
  const auto entries = files.ListEntries(folder.empty() ? std::filesystem::path(".") : folder);
  if (!entries) return {};
  return BackupsAmong(*entries, savePath, saveSize);
}

std::vector<BackupFile> BackupsAmong(std::span<const FolderEntry> entries,
                                     const std::filesystem::path& savePath,
                                     std::uint64_t saveSize) {
  const std::filesystem::path folder = savePath.parent_path();
  std::vector<BackupFile> backups;
  for (const FolderEntry& entry : entries) {
    if (entry.kind != FolderEntry::Kind::kFile || entry.size != saveSize) continue;
    const std::optional<BackupStamp> stamp = ParseBackupName(savePath.filename(), entry.name);
    if (!stamp) continue;
    backups.push_back({codec::JoinPath(folder, entry.name), *stamp, entry.size, entry.modified});
  }
  // Newest first by the modification time, which counts real time: the local time in a name
  // runs back when the clocks go back (a backup named 01:10 may be newer than one named 01:50)
  // and jumps when they go forward. Backups of the same time (a file system that keeps whole
  // seconds, or several within one second) follow the name's stamp and then its -n.
  std::sort(backups.begin(), backups.end(), [](const BackupFile& a, const BackupFile& b) {
    return std::tie(a.modified, a.stamp) > std::tie(b.modified, b.stamp);
  });
  return backups;
}

RestoreResult RestoreBackup(EditorState& state, const std::filesystem::path& backup,
                            const codec::EventPump& pump) {
  RestoreResult result;
  FileRead read;
  try {
    read = state.files->ReadWholeFileNoFollow(backup);
  } catch (const std::bad_alloc&) {
    result.write.outcome = WriteOutcome::kOutOfMemory;
    return result;
  }
  if (read.status == FileRead::Status::kUnreadable || read.status == FileRead::Status::kLocked) {
    result.problem = RestoreProblem::kBackupUnreadable;
    return result;
  }
  if (!read.Read() || read.size != state.saveBytes.size()) {
    result.problem = RestoreProblem::kLengthDiffers;
    result.backupSize = read.size;
    return result;
  }
  std::vector<SavePatch> whole;
  try {
    whole.push_back({0, std::move(read.bytes)});
  } catch (const std::bad_alloc&) {
    result.write.outcome = WriteOutcome::kOutOfMemory;
    return result;
  }
  result.write = WriteSaveInPlace(state, std::move(whole), BackupRule::kEveryWrite, pump);
  return result;
}

}  // namespace gamedata
