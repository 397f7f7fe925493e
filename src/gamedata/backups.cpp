#include "gamedata/backups.h"

#include <algorithm>
#include <string_view>
#include <tuple>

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

std::vector<BackupFile> ListBackups(FileAccess& files, const std::filesystem::path& savePath) {
  const std::filesystem::path folder = savePath.parent_path();
  const auto names = files.ListFolder(folder.empty() ? std::filesystem::path(".") : folder);
  std::vector<BackupFile> backups;
  if (!names) return backups;
  for (const std::filesystem::path& name : *names) {
    const std::optional<BackupStamp> stamp = ParseBackupName(savePath.filename(), name);
    if (!stamp) continue;
    const std::filesystem::path path = folder / name;
    const FileRead read = files.ReadWholeFile(path);
    if (!read.Read()) continue;
    backups.push_back({path, *stamp, read.size});
  }
  std::sort(backups.begin(), backups.end(),
            [](const BackupFile& a, const BackupFile& b) { return a.stamp > b.stamp; });
  return backups;
}

RestoreResult RestoreBackup(EditorState& state, const std::filesystem::path& backup,
                            const codec::EventPump& pump) {
  RestoreResult result;
  FileRead read = state.files->ReadWholeFile(backup);
  if (read.status == FileRead::Status::kUnreadable) {
    result.problem = RestoreProblem::kBackupUnreadable;
    return result;
  }
  if (!read.Read() || read.size != state.saveBytes.size()) {
    result.problem = RestoreProblem::kLengthDiffers;
    result.backupSize = read.size;
    return result;
  }
  result.write = WriteSaveInPlace(state, std::move(read.bytes), BackupRule::kEveryWrite, pump);
  return result;
}

}  // namespace gamedata
