#pragma once

// What the editor says in its message boxes and refusals: an outcome of the game-data operations
// to whole sentences, in the script of the editor's texts. Nothing here needs a window. Lines
// are separated with "\r\n", as in texts.h.

#include <QString>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "gamedata/apply_changes.h"
#include "gamedata/backups.h"
#include "gamedata/change_report.h"
#include "gamedata/nickname.h"
#include "gamedata/open_save.h"
#include "gamedata/save_comparison.h"
#include "gamedata/save_file.h"
#include "gamedata/write_save.h"

namespace ui {

QString NoCharacterSelectedMessage();
// Asked before the window closes while the user has chosen something not yet written.
QString DiscardChangesQuestion();
// Asked before a save of 存档一览, `fileName`, is opened while the user has chosen something not
// yet written.
QString DiscardChangesAndOpenQuestion(const QString& fileName);
QString CharacterNotFoundMessage();
QString WrittenMessage();
// What an open that stopped says, naming what was missing or unreadable, that the save was not
// opened and, when `anotherOpen`, that the save open before still is. Empty for an open that
// succeeded. Here and in every message, paths are named as NativePathText shows them.
QString OpenProblemMessage(const gamedata::OpenSaveResult& result, const QString& savePath,
                           bool anotherOpen);
// The question asked when the chosen save lies under Program Files and Windows keeps the
// game's own copy of it, `copy`, in the VirtualStore.
QString VirtualStoreQuestion(const QString& chosen, const QString& copy);
// What the modify button reports when the save could not be opened for writing, or no backup
// could be made, in a folder only administrators may write to.
QString ProtectedFolderMessage();
// What the modify button reports after ApplyChanges.
QString WriteResultMessage(const gamedata::WriteResult& result);
// The text of item-list entry n.
using EntryText = std::function<QString(int entry)>;
// The lines a write adds below "修改成功！！", each starting with "\r\n": one per change of
// `report`, in the order the window shows them from the top: the character's values ("等级：12 →
// 99", "经验：88/100 → 88/120"), the money, then items 1 to 4 ("金钱：123456 → 4242",
// "第二格物品：2：孔明兵法 → 7：金蚕蛊毒粉"); an empty nickname shows as "（空）", an item number
// that is no list entry as the number. Then, when the write made the save's first backup,
// "备份文件：" and its file name.
QString ChangeLines(const gamedata::ChangeReport& report, const EntryText& entryText,
                    const gamedata::WriteResult& result);
// The same for a write of several characters (ApplyPartyChanges): the money first, then each
// character's lines in list order, each line naming the character ("武龙：等级 5 → 60",
// "武龙：第一格物品 1：物品1 → 7：物品7"), then the backup.
QString PartyChangeLines(const gamedata::PartyReport& report, const EntryText& entryText,
                         const gamedata::WriteResult& result);
// One row of 比较存档: the money, or one character with each of its lines.
struct ComparisonRow {
  QString text;  // its lines, separated by "\n"
  QString tip;   // why it, or a value of it, cannot be taken
  bool takeable = false;
  bool money = false;
  std::size_t character = 0;  // entry of the character list, for a character's row
};
// The rows of 比较存档 of `comparison`, the other save being `otherName`: the money when it
// differs ("金钱：123456 → 777"), then each character that differs in list order, its lines
// in the change report's form, the open save's value first ("武龙：等级 5 → 60", "史进：第二格物品
// 200：物品200 → 10：物品10", "史进：武器 5：物品5 → 2：物品2"), a character held by one save
// only named as such and not takeable. The equipment is shown but taken with the character's
// other values never, nor an item slot the other save holds empty or with an item beyond the
// catalogue; the row's tip says so. Saves alike give one row that says so.
std::vector<ComparisonRow> ComparisonRows(const gamedata::SaveComparison& comparison,
                                          const EntryText& entryText, const QString& otherName);
// The restore list's short line of what a backup differs in from the save as it is now: the
// money and the names of the characters that differ, in this order ("金钱、武龙、史进"), or
// "与当前存档相同".
QString DifferenceSummary(const gamedata::SaveComparison& comparison);
// Above the rows: which saves are compared, the open one's values first.
QString ComparisonHeading(const QString& otherName, const QString& openName);
// A save of the list that could not be read when it was to be compared.
QString NotComparedMessage(const QString& fileName, gamedata::SaveReading reading);
// `message` about entry `character` of the character list: "<name>：" before it.
QString ForCharacter(std::size_t character, const QString& message);
// What that dialog says of a nickname the save cannot hold: one with `character`, which the
// game's text lacks; one of `length` bytes in Big5, more than the field's 8.
QString NicknameCharacterMessage(const QString& character);
QString NicknameTooLongMessage(std::size_t length);
// Why `reading` refuses a nickname (NicknameCharacterMessage, NicknameTooLongMessage, or the
// listed name it holds, as the list shows it); nullopt when it fits.
std::optional<QString> NicknameRefusalMessage(const gamedata::NicknameReading& reading);
// Said instead of WriteResultMessage (`restoring`: RestoreResultMessage) when a write or restore
// was refused because the followed save changed on disk: it is being read again, the user's
// choices kept, and the command can then be given again.
QString SaveBeingReadAgainMessage(bool restoring);
// Said instead of the dialog when the open save has no backup that could be restored.
QString NoBackupsMessage();
// What 恢复备份 reports: the backup restored and the one made of what it replaced (and, for
// kWrittenNotReloaded, that the save is not shown), or why nothing was restored (the write
// road's outcomes as WriteResultMessage says them).
QString RestoreResultMessage(const gamedata::RestoreResult& result,
                             const std::filesystem::path& backup);
// Shown when a handler ran out of memory before it wrote anything.
QString OutOfMemoryMessage();
// Shown when a handler ran out of memory after its write road returned `write`: what the file
// now holds. A save that holds the new bytes is said to be written, naming the backup, but not
// shown; a save left in doubt as WriteResultMessage says it; otherwise as OutOfMemoryMessage().
QString OutOfMemoryMessage(const gamedata::WriteResult& write);
// The same after a restore of `backup` returned `restore`.
QString OutOfMemoryMessage(const gamedata::RestoreResult& restore,
                           const std::filesystem::path& backup);
// Shown instead of the window when the Chinese script tables cannot be loaded from
// `tablesFolder` (codec::ScriptTablesFolder), a folder that `folderExists` or not. It says what
// is missing and what to do: for a folder beside the program that does not exist, to unpack the
// whole zip and keep that folder beside save-editor.exe; for one that exists, to unpack a fresh
// download, with OpenCC's `detail`; for the system's tables (an empty folder), to install their
// package, with `detail`.
QString TablesMissingMessage(const std::filesystem::path& tablesFolder, bool folderExists,
                             const std::string& detail);

}  // namespace ui
