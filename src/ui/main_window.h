#pragma once

// The editor's only window: the character list, the two attribute labels, the money box, the
// seven item lists, the modify button and the menu "菜单". Its handlers run the game-data
// operations on the program's EditorState and show the outcome.
//
// What the user chose and has not written lives in one place, gamedata::PartyChoices: every
// character's items and values and the party's money. The controls write into it the moment the
// user changes them (an item chosen, each edit of the money, the values of 修改属性, a cell of the
// party table) and the window draws the character on show from it; a pick only changes which
// character is on show. An open or a restore drops the choices, a write those it wrote, a game
// save those the save now holds and those of characters it no longer holds.
//
// What may be done now (修改, 恢复备份, 修改属性, 队伍一览, a pick, an edit in the table) is one
// decision, gamedata::AllowedNow of the save's status and the window's facts, applied to the
// window and the table in one place after every handler (ApplyAllowed).
//
// One handler runs at a time (RunAlone). Conversions let Qt process events meanwhile: a command,
// an open or a pick arriving then is ignored (a pick puts the list back), closing waits for the
// handler, and the game's saves are told after it; an edit of the money, an item or a table cell
// goes into the choices at once, which no handler overwrites (a write drops only what it wrote).
//
// While a save is open the window follows the game (FollowGame); the path label says what
// happened. Closing with unwritten choices asks first.

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "codec/event_pump.h"
#include "gamedata/allowed.h"
#include "gamedata/apply_changes.h"
#include "gamedata/backups.h"
#include "gamedata/editor_state.h"
#include "gamedata/open_save.h"
#include "gamedata/party_choices.h"
#include "gamedata/reload.h"
#include "gamedata/save_list.h"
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
class CompareDialog;
class SaveListDialog;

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
  // Whether opening the save at `path` may let the unwritten choices go: there are none, or the
  // user, asked above Topmost(), let them go. Every open the user starts asks so, as closing does.
  bool ChoicesMayGoFor(const std::filesystem::path& path);
  // Fills every item list with the catalogue's `entries`; when memory runs out, empties them.
  void FillItemLists(const std::vector<gamedata::ItemEntry>& entries);
  void OnCharacterPicked(int index);
  // A pick: shows the character, or says it is not in the save and clears the display.
  void ShowCharacter(int index);
  // Looks up entry `index` of the character list in the loaded save and shows its values, the
  // choices not yet (ShowOnShow); false, changing nothing on show, when the save does not hold
  // it.
  bool FindAndShow(int index);
  // FindAndShow with the choices, right after LoadChoices: the character is taken from the
  // party just read, with no second search of the save.
  bool ShowFromParty(int index);
  // Shows a character just found, as the base the user's changes are told from.
  void ShowFound(const gamedata::CharacterView& view);
  // Shows `changes` over what the last look-up put on show.
  void ShowChanges(const gamedata::Changes& changes);
  // Draws the character on show from the choices: its items and values, and the money.
  void ShowOnShow();
  // The user changed item slot `item` (0 to 3) to `entry`, the money box to `text`, or gave
  // 修改属性's `values`: into the choices, and shown.
  void ChooseItem(std::size_t item, int entry);
  void ChooseMoney(const QString& text);
  void ChooseAttributes(const gamedata::Attributes& values);
  // The values of the character on show as the labels show them: the save's with the choices.
  gamedata::Attributes Staged() const;
  // Lays the choices over the save as the state holds it now (one pass over the save, which
  // also marks the characters it holds), and shows them in the party table.
  void LoadChoices();
  // 队伍一览: the party table, over the choices.
  void ShowParty();
  // 存档一览: the list of the saves of the open save's folder.
  void ShowSaves();
  // Lists the saves of the open save's folder again, each read only when it changed, and shows
  // them in the list while it is open.
  void ListSaves();
  // Something in the open save's folder changed: the saves are listed again, and the path label
  // says so when the game has just written a save of the folder other than the open one, until
  // the open one is the newest again, that save is gone or another save is opened. Nothing is
  // opened by itself.
  void FollowFolder();
  // A save of the list opened as 打开存档 opens it.
  void OpenFromList(const std::filesystem::path& path);
  // 比较: the save (or backup) at `path` against the open one in 比较存档 over `above`, whose 采用
  // makes the other save's values of the rows checked there choices (TakeChosen); nullptr, having
  // said why, when it cannot be read. The caller shows it. Nothing is written.
  CompareDialog* CompareWith(const std::filesystem::path& path, QWidget* above);
  void TakeChosen(const gamedata::Party& other, std::optional<std::uint32_t> money,
                  const std::vector<std::size_t>& characters);
  // The game changed the open save: it is read again and shown with the user's choices kept.
  void FollowGame();
  // The bytes of the record of the character on show: fewer than a whole record's where the
  // save's end cuts it short, and its missing fields are shown absent.
  std::size_t RecordBytes() const;
  void WriteChanges();
  // 修改属性: the dialog opens with the staged values; what it gives is staged and shown.
  void EditAttributes();
  // The attribute labels show the staged values, the lines that differ from the save marked.
  void ShowAttributes();
  void RestoreFromBackup();
  // What may be done now, from the save's status and the window's facts.
  gamedata::Allowed AllowedNow() const;
  // Enables the commands, the character list and the party table by AllowedNow.
  void ApplyAllowed();
  // The path label and its tooltip for the save at savePath: after it was read again because
  // the game changed it, with what `followed` found; plain for kUnchanged. While the save is read
  // and not in doubt, the note of another save the game has just written comes first.
  void ShowSavePath(gamedata::ReloadOutcome followed = gamedata::ReloadOutcome::kUnchanged);
  // Whether a write or restore was refused because the followed save changed on disk; it is
  // then read again as after any change the game makes, the user's choices kept.
  bool SaveReadAgain(const gamedata::WriteResult& refused);
  // The window's own dialog that is open (the list of saves or the party table: each is modal to
  // the window, so never both), else the window: what a message or question is shown above.
  QWidget* Topmost();
  // A message above Topmost().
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
  // What the user chose and has not written, of every character and the money.
  gamedata::PartyChoices choices_;
  // True while the window itself sets what its controls show: no choice of the user's then.
  bool drawing_ = false;
  struct Drawing {
    MainWindow& window;
    bool before;
    explicit Drawing(MainWindow& drawn) : window(drawn), before(drawn.drawing_) {
      window.drawing_ = true;
    }
    ~Drawing() { window.drawing_ = before; }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
  };
  // The catalogue's entries as the item lists show them and find them by typing.
  QStringList itemTexts_;
  QStringList itemSearchTexts_;
  QPointer<PartyDialog> party_;
  QPointer<SaveListDialog> saves_;
  // The saves of the open save's folder as last listed; each is read again only when it changed.
  gamedata::SaveList folderSaves_;
  std::filesystem::path listedFolder_;
  // The save of the folder other than the open one that the game has just written, and what
  // the path label last said of the open save.
  std::optional<std::filesystem::path> savedElsewhere_;
  gamedata::ReloadOutcome pathOutcome_ = gamedata::ReloadOutcome::kUnchanged;
  // What the running handler's write or restore did to the file, kept from the moment the
  // game-data road returns, and the backup a restore put back: memory running out afterwards,
  // while the window shows the outcome, is told truthfully.
  std::optional<gamedata::WriteResult> writeDone_;
  std::optional<gamedata::RestoreResult> restoreDone_;
  std::filesystem::path restoreChosen_;
  QAction* restoreAction_ = nullptr;
  QAction* attributeAction_ = nullptr;
  QAction* partyAction_ = nullptr;
  QAction* savesAction_ = nullptr;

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
