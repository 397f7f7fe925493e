#pragma once

// The editor's only window: the character list, the two attribute labels, the money box, the
// seven item lists, the modify button and the menu "菜单". Its handlers run the game-data
// operations on the program's EditorState and show the outcome.
//
// The character list, 修改 and 恢复备份 are enabled exactly while the state holds the save it
// names: from a successful open until a write leaves the file in doubt (an open that stops
// changes nothing: the save open before stays open, on show, writable and followed). A write
// of the editor's own left in doubt keeps 修改 disabled until an open or a restore: the save is
// read again to show what it now holds, the path label saying the write is in doubt. Names that the
// save does not hold stay in the character list, greyed with a tooltip, and can still be picked.
// 修改属性 (also a double click on either attribute label) is enabled while, besides, a character
// is on show: its dialog's values are staged, shown at once in the labels with the staged lines
// marked, and written by 修改 with the items and the money. What is chosen for a character
// (items, staged values) stays with it when another is picked, and shows again when it is picked
// again; the money is the party's. 队伍一览, enabled with 恢复备份, opens the party table
// (PartyDialog) over the same choices: what changes in the table shows at once in the labels and
// lists of the character on show. 修改, in the window or the table, writes every character's
// choices and the money in one write, each line of its message naming its character when any
// other than the one on show is written. An open or a restore drops the choices; after a write
// the character stays on show, read again from the written save. Of a
// record the end of the save cuts short, the values it lacks show "—" and the item slots it
// lacks take no item; an item number beyond the catalogue shows as that number, no entry
// selected.
//
// While a save is open the window follows the game: when another program (the game) changes the
// file at the save's path and it has settled, the save is read again without a word, the
// character on show looked up again in it, and what the user chose and has not written (items,
// money, staged values) shown over the new content, for 修改 to write onto it. The path label
// says so until the next open or write (its tooltip in a sentence); it also says why a save that
// cannot be read now (gone, a folder, a link, too short...) allows no write until a save is back
// at the path.
//
// Closing the window (Esc, its close button) while the user has chosen something that is not
// written (items, money, staged values, of any character) asks first whether to discard it; with
// nothing unwritten it closes at once. While the party table is open, the game is followed as
// ever, and the table shows the new content with the choices over it.
//
// One handler runs at a time. Conversions let Qt process events meanwhile; a further open,
// pick, click or menu command that arrives then is ignored (a pick puts the list back), and
// closing the window waits until the running handler has finished.

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "codec/event_pump.h"
#include "gamedata/apply_changes.h"
#include "gamedata/backups.h"
#include "gamedata/editor_state.h"
#include "gamedata/open_save.h"
#include "gamedata/party_choices.h"
#include "gamedata/reload.h"
#include "ui/prompts.h"
#include "ui/qt_event_pump.h"
#include "ui/save_watcher.h"

class QAction;
class QLabel;
class QPushButton;

namespace ui {

class ItemListBox;
class ListBox;
class MoneyBox;
class MultiLineLabel;
class PartyDialog;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Outer size, frame, title bar and menu bar included.
  static constexpr QSize kOuterSize{431, 303};

  // `state` and `prompts` must outlive the window. `pump` goes to every game-data operation.
  // `watch`: what the save watcher hears from and how long the open save must stay the same
  // after another program changed it before it is read again.
  MainWindow(gamedata::EditorState& state, Prompts& prompts,
             codec::EventPump pump = MakeQtEventPump(),
             std::unique_ptr<WatchSystem> watch = MakeSystemWatch(SaveWatcher::kSettleTime),
             QWidget* parent = nullptr);

  // Opens the save at `path` as 打开存档 does the one chosen in its dialog: the save the editor
  // was started with.
  void Open(const QString& path);

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenu();
  void BuildControls();
  void FitOuterSize();

  // Runs `handler` unless another one is running; then carries out a close that came
  // meanwhile. False when it was not run.
  bool RunAlone(const std::function<void()>& handler);
  // Runs `handler` and, when memory runs out in it, says what the file holds.
  void RunHandler(const std::function<void()>& handler);

  void OpenFromDialog();
  void OpenSaveAt(const QString& chosen);
  // Fills every item list with the catalogue's `entries`; when memory runs out, empties them.
  void FillItemLists(const std::vector<gamedata::ItemEntry>& entries);
  void OnCharacterPicked(int index);
  // A pick: shows the character, or says it is not in the save and clears the display.
  void ShowCharacter(int index);
  // Looks up entry `index` of the character list in the loaded save and shows it; false,
  // changing nothing on show, when the save does not hold it.
  bool FindAndShow(int index);
  // FindAndShow right after LoadChoices: the character is taken from the party just read, with
  // no second search of the save.
  bool ShowFromParty(int index);
  // Shows a character just found, as the base the user's changes are told from.
  void ShowFound(const gamedata::CharacterView& view);
  // Shows `changes` over what the last look-up put on show, as if the user had made them.
  void ShowChanges(const gamedata::Changes& changes);
  // Shows the choices kept for the character on show, with `money` as the money's.
  void ShowChoices(std::optional<std::string> money);
  // What the controls hold for the character on show: its items and values, as changes of
  // what was shown (no money); and the money box's text when it differs from the save's.
  gamedata::Changes ChoicesOnShow() const;
  std::optional<std::string> MoneyChoice() const;
  // Puts ChoicesOnShow into the choices, where the party table and a later pick find them.
  void KeepChoicesOnShow();
  // Lays the choices over the save as the state holds it now, and shows them in the party table.
  void LoadChoices();
  // 队伍一览: the party table, over the choices.
  void ShowParty();
  // The game changed the open save: it is read again and shown with the user's choices kept.
  void FollowGame();
  // What the user chose and has not written: the choices of every character, those of the
  // character on show as its controls hold them, and the money.
  gamedata::PartyChanges UnwrittenChanges() const;
  // The bytes of the record of the character on show: fewer than a whole record's where the
  // save's end cuts it short, and its missing fields are shown absent.
  std::size_t RecordBytes() const;
  void WriteChanges();
  // 修改属性: the dialog opens with the staged values; what it gives is staged and shown.
  void EditAttributes();
  // The attribute labels show the staged values, the lines that differ from the save marked.
  void ShowAttributes();
  // 修改属性 and 队伍一览, and the party table's 修改.
  void EnableCharacterCommands();
  void RestoreFromBackup();
  // `markCharacters`: the character list's marks are made again for the save.
  void EnableForCurrentSave(bool markCharacters = true);
  // The path label and its tooltip for the save at savePath: after it was read again because
  // the game changed it, with what `followed` found; plain for kUnchanged.
  void ShowSavePath(gamedata::ReloadOutcome followed = gamedata::ReloadOutcome::kUnchanged);
  // Whether a write or restore was refused because the followed save changed on disk; it is
  // then read again as after any change the game makes, the user's choices kept.
  bool SaveReadAgain(const gamedata::WriteResult& refused);
  // A message above the window, or above the party table while it is open.
  void ShowMessage(const QString& text);
  // Empties the money box and the attribute labels and selects nothing in any list.
  void ClearDisplay();

  gamedata::EditorState& state_;
  Prompts& prompts_;
  codec::EventPump pump_;
  SaveWatcher watcher_;
  bool handlerRunning_ = false;
  bool closeWhenDone_ = false;
  // The save of the last successful open as the player named it (the game's own file when its
  // VirtualStore copy was opened): the open dialog starts in its folder. Empty before.
  std::filesystem::path openedAs_;
  // The character list's selection as the handlers left it, to undo a pick that was ignored.
  int characterIndex_ = -1;
  // What the last look-up of a character put on show: the user's changes are told from it.
  gamedata::ShownValues shown_;
  // The character's values as the labels show them and 修改 is to write them.
  gamedata::Attributes staged_;
  // What the user chose and has not written for each character, laid over the save: those of
  // the character on show as they were when it was last put on show or kept (KeepChoicesOnShow).
  gamedata::PartyChoices choices_;
  // The catalogue's entries as the item lists show them and find them by typing.
  QStringList itemTexts_;
  QStringList itemSearchTexts_;
  QPointer<PartyDialog> party_;
  // What the running handler's write or restore did to the file, kept from the moment the
  // game-data road returns, and the backup a restore put back: memory running out afterwards,
  // while the window shows the outcome, is told truthfully.
  std::optional<gamedata::WriteResult> writeDone_;
  std::optional<gamedata::RestoreResult> restoreDone_;
  std::filesystem::path restoreChosen_;
  // 恢复备份, enabled while the state holds a current save: also while a write of the editor's
  // own is in doubt, when 修改 is not.
  QAction* restoreAction_ = nullptr;
  QAction* attributeAction_ = nullptr;
  QAction* partyAction_ = nullptr;

  QLabel* 透明标签_存档路径 = nullptr;
  QLabel* 透明标签_人物 = nullptr;
  ListBox* 组合框_人物 = nullptr;
  QPushButton* 按钮_修改 = nullptr;
  MultiLineLabel* 透明标签_人物属性 = nullptr;
  MultiLineLabel* 透明标签_人物属性2 = nullptr;
  QLabel* 透明标签_金钱 = nullptr;
  MoneyBox* 编辑框_金钱 = nullptr;
  QLabel* 透明标签_武器 = nullptr;
  ListBox* 组合框_武器 = nullptr;
  QLabel* 透明标签_衣服 = nullptr;
  ListBox* 组合框_衣服 = nullptr;
  QLabel* 透明标签_帽子 = nullptr;
  ListBox* 组合框_帽子 = nullptr;
  QLabel* 透明标签1 = nullptr;
  ItemListBox* 组合框1 = nullptr;
  QLabel* 透明标签2 = nullptr;
  ItemListBox* 组合框2 = nullptr;
  QLabel* 透明标签3 = nullptr;
  ItemListBox* 组合框3 = nullptr;
  QLabel* 透明标签4 = nullptr;
  ItemListBox* 组合框4 = nullptr;

  // Weapon, clothes, hat, items 1 to 4: the order of the slots. Each holds the entries of the
  // catalogue of the last successful open.
  std::array<ListBox*, 7> itemLists_{};
  // Items 1 to 4, the lists of the slots the user fills: the last four of itemLists_.
  std::array<ItemListBox*, 4> itemBoxes_{};
};

// The save the editor is started with, from its arguments as QCoreApplication::arguments()
// gives them (the program first, Qt's own options taken out): the only argument after the
// program, as a whole path, since a file manager may name it relative to the folder it starts
// the editor in; none when there is no argument or more than one.
std::optional<QString> SaveNamedOnCommandLine(const QStringList& arguments);

}  // namespace ui
