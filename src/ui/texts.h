#pragma once

// The editor's own texts. Nothing here needs a window. Multi-line texts separate their lines
// with "\r\n" and end without one; Qt labels and message boxes break lines there as at "\n".

#include <QString>
#include <QStringList>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/apply_changes.h"
#include "gamedata/backups.h"
#include "gamedata/change_report.h"
#include "gamedata/character.h"
#include "gamedata/nickname.h"
#include "gamedata/open_save.h"
#include "gamedata/reload.h"
#include "ui/prompts.h"

namespace ui {

QString WindowCaption();
QString MessageTitle();

// The sixteen entries of the character list, in list order, in simplified characters.
const QStringList& CharacterNames();
// The character list's entries in the script of the editor's texts (CurrentTextScript): the
// simplified names above, or for traditional texts the game's own names decoded from
// gamedata::kListedCharacters without a change of script ("林沖").
QStringList CharacterListNames();

// The text of an item list's entry in the script of the editor's texts: the entry's
// displayText ("90：金蚕蛊毒粉"), or for traditional texts its number, "：" and its name decoded
// from the game's Big5 bytes ("90：金蠶蠱毒粉").
QString ItemEntryText(const gamedata::ItemEntry& entry);
// What typing finds the entry by, whichever the script of the editor's texts: both of the texts
// above, on two lines.
QString ItemSearchText(const gamedata::ItemEntry& entry);

// The values of a found character as the window shows them: the nickname in the script of the
// editor's texts (GBK), for traditional texts as the game writes it; the numbers as they are.
gamedata::Attributes ShownAttributes(const gamedata::CharacterView& view);

// The attribute labels of a character's values, and what they show when none was found.
QString AttributeText(const gamedata::Attributes& values);
QString AttributeText2(const gamedata::Attributes& values);
QString AttributeTemplate();
QString AttributeTemplate2();
// The lines (counted from 0) of 透明标签_人物属性 (`label` 0) or 透明标签_人物属性2 (`label` 1)
// that show a value `staged` sets, in order.
QList<int> StagedLines(const gamedata::AttributeChanges& staged, int label);

// A label of gamedata::kAttributeFields, translated.
QString FieldLabelText(std::u8string_view label);

// The last 9 bytes of the GBK form of a save path (all of it when shorter, with this system's
// separators), as the path label shows them. A cut inside a double-byte character, and a
// character GBK lacks, show as "?"; the label's tooltip shows the whole path.
QString PathLabelText(const QString& savePath);
// The path label after the open save was read again because another program (the game) changed
// it: PathLabelText followed by a short note of what `outcome` found, short enough to end before
// the modify button ("save1.sav（已重新读取）", "save1.sav（存档已不在）"). PathLabelText alone
// for kUnchanged and kNoSaveOpen.
QString FollowedPathLabelText(const QString& savePath, gamedata::ReloadOutcome outcome);
// Its tooltip: the whole path (NativePathText) and, on a line of its own, what happened in a
// sentence; the path alone for kUnchanged and kNoSaveOpen.
QString FollowedPathTip(const QString& savePath, gamedata::ReloadOutcome outcome);
// The path label and its tooltip while the editor's own write left the save in doubt
// (EditorState::ownWriteInDoubt) and what the file holds now is shown: never that the game
// wrote it.
QString InDoubtPathLabelText(const QString& savePath);
QString InDoubtPathTip(const QString& savePath);

QString NoCharacterSelectedMessage();
QString CharacterNotFoundMessage();
// The tooltip of a character list entry that the open save does not hold.
QString CharacterAbsentTip();
QString WrittenMessage();

// What an open that stopped says, naming what was missing or unreadable. Empty for an open
// that succeeded. Here and in every message, paths are named as NativePathText shows them.
QString OpenProblemMessage(const gamedata::OpenSaveResult& result, const QString& savePath);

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
// "第二格物品：2：孔明兵法 → 7：金蚕蛊毒粉"); an item number that is no list entry shows as the
// number. Then, when the write made the save's first backup, "备份文件：" and its file name.
QString ChangeLines(const gamedata::ChangeReport& report, const EntryText& entryText,
                    const gamedata::WriteResult& result);

// The title of the dialog of 修改属性: "修改属性：" and the character's name.
QString AttributeDialogTitle(const QString& characterName);
QString OkButtonText();
// What that dialog says of a nickname the save cannot hold: one with `character`, which the
// game's text lacks; one of `length` bytes in Big5, more than the field's 8.
QString NicknameCharacterMessage(const QString& character);
QString NicknameTooLongMessage(std::size_t length);
// Why `reading` refuses a nickname (NicknameCharacterMessage, NicknameTooLongMessage, or the
// listed name it holds, as the list shows it); nullopt when it fits.
std::optional<QString> NicknameRefusalMessage(const gamedata::NicknameReading& reading);
// Under the nickname while what will be written differs from what was typed: `written` is the
// nickname as the game will show it.
QString NicknameWrittenAsText(const QString& written);
// Said instead of WriteResultMessage (`restoring`: RestoreResultMessage) when a write or restore
// was refused because the followed save changed on disk: it is being read again, the user's
// choices kept, and the command can then be given again.
QString SaveBeingReadAgainMessage(bool restoring);

// The texts of the dialog of 恢复备份.
QString RestoreDialogTitle();
QString RestoreDialogPrompt();
QStringList RestoreDialogColumns();
QString RestoreButtonText();
// The buttons of a question (Prompts::AskYesNo).
QString YesButtonText();
QString NoButtonText();
QString CancelButtonText();
// The dialog's rows: "2026年12月13日 01:23:45", "2048字节" and the file name of each backup.
std::vector<BackupRow> BackupRows(const std::vector<gamedata::BackupFile>& backups);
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
// `tablesFolder` (codec::ScriptTablesFolder). It says what is missing and what to do: for a
// folder beside the program that does not exist, to unpack the whole zip and keep that folder
// beside save-editor.exe; for one that exists, to unpack a fresh download, with OpenCC's
// `detail`; for the system's tables (an empty folder), to install their package, with `detail`.
QString TablesMissingMessage(const std::filesystem::path& tablesFolder, const std::string& detail);

// The texts of the menu items "核心物品介绍" and "关于".
QString CoreItemsText();
QString AboutText();

}  // namespace ui
