#pragma once

// The editor's own texts for its window and dialogs: captions, labels, list entries, tooltips
// (what it says in messages is in messages.h). Nothing here needs a window. Multi-line texts
// separate their lines with "\r\n" and end without one; Qt labels and message boxes break lines
// there as at "\n".

#include <QString>
#include <QStringList>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/allowed.h"
#include "gamedata/backups.h"
#include "gamedata/character.h"
#include "gamedata/open_save.h"
#include "gamedata/reload.h"
#include "gamedata/save_list.h"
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
// What an item list shows for a slot holding `itemNumber`, which the list has no entry for
// ("201：不在道具列表里").
QString ItemNotInListText(unsigned itemNumber);
// What typing finds the entry by, whichever the script of the editor's texts: both of the texts
// above, on two lines.
QString ItemSearchText(const gamedata::ItemEntry& entry);

// The values of a found character as the window shows them: the nickname in the script of the
// editor's texts (GBK), for traditional texts as the game writes it; the numbers as they are.
gamedata::Attributes ShownAttributes(const gamedata::CharacterView& view);
// What the window shows of a character found with a record of `recordBytes` bytes, with a
// catalogue of `entries` entries: gamedata::ShownFor with the values of ShownAttributes, and
// no item in a slot the record does not hold whole.
gamedata::ShownValues ShownOnScreen(const gamedata::CharacterView& view, std::size_t entries,
                                    std::size_t recordBytes);

// The attribute labels of a character's values, and what they show when none was found. A
// field the character's record of `recordBytes` bytes does not hold whole
// (gamedata::FieldInRecord) shows AbsentValueText instead of a value.
QString AttributeText(const gamedata::Attributes& values,
                      std::size_t recordBytes = gamedata::kRecordBytes);
QString AttributeText2(const gamedata::Attributes& values,
                       std::size_t recordBytes = gamedata::kRecordBytes);
// What stands for the value of a field that the save's end cuts off ("—"), and why, for a
// tooltip: empty when a record of `recordBytes` bytes holds every field whole.
QString AbsentValueText();
// What shows for a nickname chosen empty: "（空）", so that the choice is seen.
QString EmptyValueText();
QString AbsentFieldsTip(std::size_t recordBytes);
// Why an item list takes no item: the save's end cuts its slot off.
QString AbsentSlotTip();
// The tooltip of the party table's cells while they take nothing: the editor's own write left the
// save in doubt (`status` kOwnWriteInDoubt), or the save cannot be read now.
QString TableReadOnlyTip(gamedata::SaveStatus status);
QString AttributeTemplate();
QString AttributeTemplate2();
// The lines (counted from 0) of 透明标签_人物属性 (`label` 0) or 透明标签_人物属性2 (`label` 1)
// that show a value `staged` sets, in order.
QList<int> StagedLines(const gamedata::AttributeChanges& staged, int label);

// A label of gamedata::kAttributeFields, translated.
QString FieldLabelText(std::u8string_view label);

// The whole file name of a save path ("我的存档.sav", "세이브.sav"), as the path label shows it
// (the window shortens it where the label has no room for it); the label's tooltip shows the
// whole path.
QString PathLabelText(const QString& savePath);
// The path label after the open save was read again because another program (the game) changed
// it: PathLabelText followed by a short note of what `outcome` found, short enough to end before
// the modify button after a short name ("save1.sav（已重新读取）", "save1.sav（找不到存档）").
// PathLabelText alone for kUnchanged and kNoSaveOpen.
QString FollowedPathLabelText(const QString& savePath, gamedata::ReloadOutcome outcome);
// Its tooltip: the whole path (NativePathText) and, on a line of its own, what happened in a
// sentence; the path alone for kUnchanged and kNoSaveOpen.
QString FollowedPathTip(const QString& savePath, gamedata::ReloadOutcome outcome);
// The path label and its tooltip after the game has just written `otherName`, a save of the open
// save's folder other than the open one at `savePath`: "游戏刚存到 save3.sav"; the whole path and,
// on a line of its own, that the open save is not the one the game last wrote.
QString SavedElsewhereLabelText(const QString& otherName);
QString SavedElsewhereTip(const QString& savePath, const QString& otherName);
// The path label and its tooltip while the editor's own write left the save in doubt
// (gamedata::InDoubt of the status) and what the file holds now is shown: never that the game
// wrote it.
QString InDoubtPathLabelText(const QString& savePath);
QString InDoubtPathTip(const QString& savePath);

// The tooltip of a character list entry that the open save does not hold.
QString CharacterAbsentTip();

// The title of the dialog of 修改属性: "修改属性：" and the character's name.
QString AttributeDialogTitle(const QString& characterName);
QString OkButtonText();
// 修改, the button that writes the changes.
QString ModifyButtonText();
// Under the nickname while what will be written differs from what was typed: `written` is the
// nickname as the game will show it.
QString NicknameWrittenAsText(const QString& written);

// The texts of the party table (队伍一览): its title; the headers of its columns, in the order of
// gamedata::PartyColumnAt (the value after a slash headed "/", its tooltip naming it); the
// commands of its context menu and of Ctrl+Z; the label of the number asked by 设为… for
// row `field` of gamedata::kAttributeFields ("等级（0～255）：").
QString PartyTitle();
QStringList PartyColumnTexts();
QString PartyColumnTip(std::size_t column);
QString SetToText();
QString SetToMaximumText();
QString FillUpText();
QString UndoText();
QString CloseButtonText();
QString SetNumberLabel(std::size_t field);
// Under a number box (NumberBox) holding a number beyond the maximum of row `field` of
// gamedata::kAttributeFields: "等级最大为 255".
QString NumberTooLargeText(std::size_t field);

// The texts of the dialog of 恢复备份.
QString RestoreDialogTitle();
QString RestoreDialogPrompt();
QStringList RestoreDialogColumns();
QString RestoreButtonText();
// The buttons of a question (Prompts::AskYesNo).
QString YesButtonText();
QString NoButtonText();
QString CancelButtonText();
// The button of Prompts::AskToDiscardAndClose that loses the unwritten changes.
QString DiscardAndCloseButtonText();
// The button of Prompts::AskToDiscardAndOpen that loses them.
QString DiscardAndOpenButtonText();
// The dialog's rows: "2026年12月13日 01:23:45", "2048字节" and the file name of each backup.
std::vector<BackupRow> BackupRows(const std::vector<gamedata::BackupFile>& backups);

// The texts of 存档一览: its title, the headers of its columns (存档, 时间, 金钱, 人物, 等级, 备份
// and 备注), the button that compares the current row with the open save.
QString SaveListTitle();
QStringList SaveListColumns();
QString CompareButtonText();
// The title of 比较存档 and its button that takes the checked rows.
QString CompareTitle();
QString TakeButtonText();
// The cells of `row` in the order of SaveListColumns: the whole file name; its time as
// ShortTimeText writes it in TextLocale(); for a save read, its money, how many of the sixteen
// it holds and the highest level among them (empty for one that cannot be read); how many
// backups of it lie beside it; the marks 最新 and 当前 and, for a file that cannot be opened, why
// ("最新、当前", "太短，不是存档").
QStringList SaveListRowTexts(const gamedata::SaveRow& row);
// Why a file of the folder cannot be opened from the list, in a few words (its row's 备注): the
// reading of SaveContent for every reading but kRead, which has none.
QString SaveReadingText(gamedata::SaveReading reading);

// The type of a folder and of a save (*.sav) in the open dialog's list of files.
QString FolderTypeText();
QString SaveTypeText();

// The texts of the menu items "核心物品介绍" and "关于".
QString CoreItemsText();
QString AboutText();

}  // namespace ui
