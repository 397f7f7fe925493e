#include "gamedata/save_list.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "codec/path_text.h"
#include "gamedata/backups.h"

namespace gamedata {
namespace {

using Char = std::filesystem::path::value_type;
using NameView = std::basic_string_view<Char>;

Char LowerAscii(Char c) { return c >= 'A' && c <= 'Z' ? static_cast<Char>(c + ('a' - 'A')) : c; }

bool IsDigit(Char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool NamesASave(const std::filesystem::path& name) {
  static constexpr std::string_view kExtension = ".sav";
  const NameView text = name.native();
  if (text.size() <= kExtension.size()) return false;
  const NameView end = text.substr(text.size() - kExtension.size());
  return std::equal(end.begin(), end.end(), kExtension.begin(),
                    [](Char c, char e) { return LowerAscii(c) == static_cast<Char>(e); });
}

namespace {

// The first run of digits of a name without its leading zeros; empty when it has none, or only
// zeros.
NameView NumberIn(const NameView name) {
  const auto first = std::find_if(name.begin(), name.end(), IsDigit);
  const auto end = std::find_if_not(first, name.end(), IsDigit);
  NameView digits(first, end);
  const std::size_t significant = digits.find_first_not_of(Char('0'));
  return significant == NameView::npos ? NameView() : digits.substr(significant);
}

// The order of the list: by the number in the name, compared as a number however long, then by
// name; names without a number last.
bool ListedBefore(const SaveRow& a, const SaveRow& b) {
  const NameView x = a.name.native();
  const NameView y = b.name.native();
  const bool xHas = std::any_of(x.begin(), x.end(), IsDigit);
  const bool yHas = std::any_of(y.begin(), y.end(), IsDigit);
  if (xHas != yHas) return xHas;
  const NameView m = NumberIn(x);
  const NameView n = NumberIn(y);
  if (m.size() != n.size()) return m.size() < n.size();
  if (m != n) return m < n;
  return x < y;
}

// What the row holds without reading it, or nullopt when only a read can tell.
std::optional<SaveReading> JudgedUnread(const SaveRow& row) {
  const SaveReading kind = ReadingOfKind(row.kind);
  if (kind != SaveReading::kRead) return kind;
  if (row.size < kShortestSave) return SaveReading::kTooShort;
  if (row.size > kLargestListedSave) return SaveReading::kTooLarge;
  return std::nullopt;
}

// Whether the content of `before` still tells what the file holds: the folder records the same
// entry, and the content was no failed read, which may go otherwise next time.
bool StillHolds(const SaveRow& before, const SaveRow& now) {
  const SaveReading reading = before.content.reading;
  return before.kind == now.kind && before.size == now.size && before.modified == now.modified &&
         reading != SaveReading::kGone && reading != SaveReading::kLocked &&
         reading != SaveReading::kUnreadable;
}

}  // namespace

std::optional<std::size_t> SaveList::Newest() const {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].newest) return row;
  }
  return std::nullopt;
}

SaveList ListSaves(FileAccess& files, const std::filesystem::path& openSave,
                   const SaveList& previous, const codec::EventPump& pump) {
  const std::filesystem::path folder = openSave.parent_path();
  const std::optional<std::vector<FolderEntry>> entries =
      files.ListEntries(folder.empty() ? "." : folder);
  SaveList list;
  if (!entries) return list;
  list.listed = true;

  // The backups are sorted to their saves in one pass, so a folder of many saves is not gone
  // through once per save.
  std::map<std::filesystem::path, std::vector<FolderEntry>> backupsOf;
  for (const FolderEntry& entry : *entries) {
    if (NamesASave(entry.name)) {
      SaveRow row;
      row.name = entry.name;
      row.path = codec::JoinPath(folder, entry.name);
      row.kind = entry.kind;
      row.size = entry.size;
      row.modified = entry.modified;
      list.rows.push_back(std::move(row));
    } else if (std::optional<std::filesystem::path> save = BackedUpName(entry.name)) {
      backupsOf[*save].push_back(entry);
    }
  }
  std::sort(list.rows.begin(), list.rows.end(), ListedBefore);

  std::map<std::filesystem::path, const SaveRow*> before;
  for (const SaveRow& row : previous.rows) before.emplace(row.name, &row);
  const std::filesystem::path openName = openSave.filename();
  SaveRow* newest = nullptr;
  for (SaveRow& row : list.rows) {
    const auto earlier = before.find(row.name);
    if (earlier != before.end() && StillHolds(*earlier->second, row)) {
      row.content = earlier->second->content;
    } else if (const std::optional<SaveReading> judged = JudgedUnread(row)) {
      row.content.reading = *judged;
      row.content.size = row.size;
    } else {
      row.content = ReadSaveFile(files, row.path, pump);
    }
    if (row.content.reading == SaveReading::kRead) row.summary = SummaryOf(row.content.party);
    if (const auto backups = backupsOf.find(row.name); backups != backupsOf.end()) {
      row.backups = BackupsAmong(backups->second, row.path, row.size).size();
    }
    row.open = row.name == openName;
    if (row.kind == FolderEntry::Kind::kFile && (!newest || row.modified > newest->modified)) {
      newest = &row;
    }
  }
  if (newest) newest->newest = true;
  return list;
}

std::optional<std::size_t> SavedElsewhere(const SaveList& before, const SaveList& now) {
  const std::optional<std::size_t> newest = now.Newest();
  if (!newest || now.rows[*newest].open) return std::nullopt;
  const std::optional<std::size_t> was = before.Newest();
  if (was && now.rows[*newest].modified <= before.rows[*was].modified) return std::nullopt;
  return newest;
}

}  // namespace gamedata
