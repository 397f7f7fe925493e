#include "ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>

#include "gamedata/apply_changes.h"
#include "gamedata/backups.h"
#include "gamedata/change_report.h"
#include "gamedata/character.h"
#include "gamedata/open_save.h"
#include "gamedata/reload.h"
#include "gamedata/virtual_store.h"
#include "ui/character_marks.h"
#include "ui/controls.h"
#include "ui/gbk_qt.h"
#include "ui/texts.h"

// The resources of a static library must be registered by name, from the global namespace.
static void RegisterAssets() { Q_INIT_RESOURCE(assets); }

namespace ui {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

template <typename Control>
Control* Place(QWidget* parent, const char* name, const QRect& geometry) {
  auto* control = new Control(parent);
  control->setObjectName(Utf8(name));
  control->setGeometry(geometry);
  return control;
}

QLabel* Caption(QWidget* parent, const char* name, const QRect& geometry, const QString& text) {
  auto* label = Place<QLabel>(parent, name, geometry);
  label->setText(text);
  return label;
}

// A closed list is as high as its font needs; the form's heights are those of the opened list.
template <typename Kind = ListBox>
Kind* List(QWidget* parent, const char* name, QPoint topLeft, int width, bool enabled) {
  auto* list = Place<Kind>(parent, name, QRect(topLeft, QSize(width, 1)));
  list->resize(width, list->sizeHint().height());
  list->setEnabled(enabled);
  return list;
}

void SetFontPixelSize(QWidget& widget, int pixels) {
  QFont font = widget.font();
  font.setPixelSize(pixels);
  font.setWeight(QFont::Normal);
  widget.setFont(font);
}

// The path of a drop that opens a save: exactly one local file named *.sav.
std::optional<QString> DroppedSave(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = mime->urls();
  if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return std::nullopt;
  const QString path = urls.constFirst().toLocalFile();
  if (QFileInfo(path).suffix().compare(QStringLiteral("sav"), Qt::CaseInsensitive) != 0) {
    return std::nullopt;
  }
  return path;
}

}  // namespace

MainWindow::MainWindow(gamedata::EditorState& state, Prompts& prompts, codec::EventPump pump,
                       std::chrono::milliseconds settleTime, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      prompts_(prompts),
      pump_(std::move(pump)),
      watcher_(state, settleTime) {
  RegisterAssets();
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(WindowCaption());
  setWindowIcon(QIcon(QStringLiteral(":/icons/save-editor.png")));
  setBackgroundRole(QPalette::Window);
  setAcceptDrops(true);

  BuildMenu();
  BuildControls();
  FollowEnabled(*restoreAction_, *按钮_修改);

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  setFixedSize(kOuterSize);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QPoint centre = screen->availableGeometry().center();
    move(centre - QPoint(kOuterSize.width() / 2, kOuterSize.height() / 2));
  }
}

void MainWindow::BuildMenu() {
  QMenu* menu = menuBar()->addMenu(tr("菜单"));
  menu->setObjectName(Utf8("菜单"));
  connect(menu->addAction(tr("打开存档")), &QAction::triggered, this,
          [this] { RunAlone([this] { OpenFromDialog(); }); });
  restoreAction_ = menu->addAction(tr("恢复备份"));
  connect(restoreAction_, &QAction::triggered, this,
          [this] { RunAlone([this] { RestoreFromBackup(); }); });
  attributeAction_ = menu->addAction(tr("修改属性"));
  attributeAction_->setEnabled(false);
  connect(attributeAction_, &QAction::triggered, this,
          [this] { RunAlone([this] { EditAttributes(); }); });
  connect(menu->addAction(tr("核心物品介绍")), &QAction::triggered, this,
          [this] { RunAlone([this] { ShowMessage(CoreItemsText()); }); });
  connect(menu->addAction(tr("关于")), &QAction::triggered, this,
          [this] { RunAlone([this] { ShowMessage(AboutText()); }); });
}

void MainWindow::BuildControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  setCentralWidget(client);

  透明标签_存档路径 = Place<QLabel>(client, "透明标签_存档路径", {8, 0, 400, 16});
  QPalette red = 透明标签_存档路径->palette();
  red.setColor(QPalette::WindowText, QColor(255, 0, 0));
  透明标签_存档路径->setPalette(red);
  SetFontPixelSize(*透明标签_存档路径, 14);

  透明标签_人物 = Caption(client, "透明标签_人物", {16, 16, 64, 24}, tr("人物："));
  组合框_人物 = List(client, "组合框_人物", {55, 16}, 120, false);
  组合框_人物->addItems(CharacterListNames());
  组合框_人物->setCurrentIndex(-1);

  按钮_修改 = Place<QPushButton>(client, "按钮_修改", {181, 8, 64, 28});
  按钮_修改->setText(tr("修改"));
  按钮_修改->setEnabled(false);
  按钮_修改->setAutoDefault(false);

  透明标签_人物属性 = Place<MultiLineLabel>(client, "透明标签_人物属性", {32, 51, 120, 80});
  透明标签_人物属性2 = Place<MultiLineLabel>(client, "透明标签_人物属性2", {158, 51, 90, 80});
  SetFontPixelSize(*透明标签_人物属性, 16);
  SetFontPixelSize(*透明标签_人物属性2, 16);
  for (QWidget* label : {透明标签_人物属性, 透明标签_人物属性2}) {
    OnDoubleClick(*label, [this] {
      if (attributeAction_->isEnabled()) attributeAction_->trigger();
    });
  }

  透明标签_金钱 = Caption(client, "透明标签_金钱", {16, 134, 32, 24}, tr("金钱："));
  编辑框_金钱 = Place<MoneyBox>(client, "编辑框_金钱", {55, 134, 120, 22});
  // A file dropped on the box opens it like one dropped elsewhere on the window.
  编辑框_金钱->setAcceptDrops(false);

  透明标签_武器 = Caption(client, "透明标签_武器", {16, 164, 40, 24}, tr("武器："));
  组合框_武器 = List(client, "组合框_武器", {56, 164}, 120, false);
  透明标签_衣服 = Caption(client, "透明标签_衣服", {16, 196, 40, 24}, tr("衣服："));
  组合框_衣服 = List(client, "组合框_衣服", {56, 196}, 120, false);
  透明标签_帽子 = Caption(client, "透明标签_帽子", {16, 229, 40, 16}, tr("帽子："));
  组合框_帽子 = List(client, "组合框_帽子", {56, 228}, 120, false);

  透明标签1 = Caption(client, "透明标签1", {190, 134, 72, 24}, tr("第一格物品："));
  组合框1 = List<ItemListBox>(client, "组合框1", {262, 132}, 120, true);
  透明标签2 = Caption(client, "透明标签2", {190, 164, 72, 24}, tr("第二格物品："));
  组合框2 = List<ItemListBox>(client, "组合框2", {262, 164}, 120, true);
  透明标签3 = Caption(client, "透明标签3", {190, 194, 72, 24}, tr("第三格物品："));
  组合框3 = List<ItemListBox>(client, "组合框3", {262, 196}, 120, true);
  透明标签4 = Caption(client, "透明标签4", {190, 224, 72, 24}, tr("第四格物品："));
  组合框4 = List<ItemListBox>(client, "组合框4", {262, 228}, 120, true);

  itemLists_ = {组合框_武器, 组合框_衣服, 组合框_帽子, 组合框1, 组合框2, 组合框3, 组合框4};

  // Tab goes in the order a player fills the window in, not in the order of the form's places.
  const std::array<QWidget*, 7> tabOrder = {组合框_人物, 编辑框_金钱, 组合框1,  组合框2,
                                            组合框3,     组合框4,     按钮_修改};
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  // activated() comes only from the user's pick, never from selecting in code.
  connect(组合框_人物, &QComboBox::activated, this, &MainWindow::OnCharacterPicked);
  connect(按钮_修改, &QPushButton::clicked, this, [this] { RunAlone([this] { WriteChanges(); }); });
  // The watcher tells nothing while a handler runs (RunAlone keeps it busy), so this is never
  // refused; a change noticed meanwhile is told once the handler has finished.
  connect(&watcher_, &SaveWatcher::saveChangedByOthers, this,
          [this] { RunAlone([this] { FollowGame(); }); });
}

// Qt knows the frame only once the window is on screen, and a window manager may add it later
// still; the client area gives way so that the outer size stays the form's.
void MainWindow::FitOuterSize() {
  const QSize frame = frameGeometry().size() - geometry().size();
  const QSize client = kOuterSize - frame;
  if (client != size()) setFixedSize(client);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FitOuterSize();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  FitOuterSize();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (handlerRunning_) {
    closeWhenDone_ = true;
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // While a handler runs a drop would be ignored, so it is refused from the start.
  if (!handlerRunning_ && DroppedSave(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void MainWindow::dropEvent(QDropEvent* event) {
  const std::optional<QString> path = DroppedSave(event->mimeData());
  if (!path || handlerRunning_) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  Open(*path);
}

void MainWindow::Open(const QString& path) {
  RunAlone([this, &path] { OpenSaveAt(path); });
}

bool MainWindow::RunAlone(const std::function<void()>& handler) {
  if (handlerRunning_) return false;
  handlerRunning_ = true;
  watcher_.SetBusy(true);
  writeDone_.reset();
  restoreDone_.reset();
  try {
    handler();
  } catch (const std::bad_alloc&) {
    // The game-data operations tell in their results how far they got with the file, also when
    // memory ran out; the write and restore handlers keep those results as soon as they have
    // them, so what is missing here was never reached and nothing was written. A save that
    // holds new bytes the window could not finish showing is treated as after an open that
    // stopped: nothing from it is shown or written until it is opened again.
    const bool changed =
        (writeDone_ && writeDone_->SaveChanged()) || (restoreDone_ && restoreDone_->SaveChanged());
    if (changed) {
      ClearDisplay();
      按钮_修改->setEnabled(false);
      组合框_人物->setEnabled(false);
    } else {
      EnableForCurrentSave();
    }
    ShowMessage(restoreDone_ ? OutOfMemoryMessage(*restoreDone_, restoreChosen_)
                : writeDone_ ? OutOfMemoryMessage(*writeDone_)
                             : OutOfMemoryMessage());
  }
  writeDone_.reset();
  restoreDone_.reset();
  EnableAttributeCommand();
  handlerRunning_ = false;
  watcher_.SetBusy(false);
  if (closeWhenDone_) {
    closeWhenDone_ = false;
    close();
  }
  return true;
}

void MainWindow::OpenFromDialog() {
  const std::optional<QString> path = prompts_.AskSaveToOpen(
      this, QCoreApplication::applicationDirPath(), PathToText(state_.savePath));
  if (path) OpenSaveAt(*path);
}

void MainWindow::OpenSaveAt(const QString& chosen) {
  // A game under a Program Files folder reads and writes the VirtualStore copy of its save, when
  // there is one; the player is told and opens that copy unless declining. The store holds only
  // what the game wrote, so the catalogue still comes from the game's own folder.
  QString path = chosen;
  std::optional<std::filesystem::path> gameSave;
  const std::optional<std::filesystem::path> copy =
      gamedata::VirtualStoreCopyOf(TextToPath(chosen), state_.virtualStore, *state_.files);
  if (copy && prompts_.AskYesNo(this, VirtualStoreQuestion(chosen, PathToText(*copy)))) {
    path = PathToText(*copy);
    gameSave = TextToPath(chosen);
  }
  const gamedata::OpenSaveResult result =
      gamedata::OpenSave(state_, TextToPath(path), pump_, gameSave);
  if (!result.Succeeded()) {
    watcher_.Stop();
    EnableForCurrentSave();
    ShowMessage(OpenProblemMessage(result, path));
    return;
  }
  watcher_.Watch(state_.savePath);
  // The lists now hold this catalogue's entries, as itemCodes holds its codes; a list that
  // cannot be filled must not name another game's items, so then none are left.
  try {
    QStringList texts;
    QStringList searchTexts;
    texts.reserve(static_cast<qsizetype>(result.entries.size()));
    searchTexts.reserve(static_cast<qsizetype>(result.entries.size()));
    for (const gamedata::ItemEntry& entry : result.entries) {
      texts << ItemEntryText(entry);
      searchTexts << ItemSearchText(entry);
    }
    for (ListBox* list : itemLists_) {
      // Filling an empty list would select its first entry.
      const int selected = list->currentIndex();
      list->clear();
      list->addItems(texts);
      SetSearchTexts(*list, searchTexts);
      list->setCurrentIndex(selected);
    }
  } catch (const std::bad_alloc&) {
    for (ListBox* list : itemLists_) list->clear();
    state_.itemCodes.clear();
    throw;
  }
  ShowSavePath();
  EnableForCurrentSave();
  // The character on show is looked up again in this save, as a pick would, so that what the
  // window shows and what 修改 writes belong to it.
  if (characterIndex_ >= 0 && !FindAndShow(characterIndex_)) ClearDisplay();
}

// After an open that stopped, or a write that left the file in doubt, the state no longer
// holds the file it names: nothing may be shown from it or written to it until an open
// succeeds. Whenever it does hold it, the save may have just been loaded or rewritten.
void MainWindow::EnableForCurrentSave() {
  按钮_修改->setEnabled(state_.saveHexCurrent);
  组合框_人物->setEnabled(state_.saveHexCurrent);
  if (state_.saveHexCurrent) MarkCharactersInSave(*组合框_人物, state_.saveHex, pump_);
}

void MainWindow::ShowSavePath(gamedata::ReloadOutcome followed) {
  const QString path = PathToText(state_.savePath);
  透明标签_存档路径->setText(FollowedPathLabelText(path, followed));
  透明标签_存档路径->setToolTip(FollowedPathTip(path, followed));
}

void MainWindow::EnableAttributeCommand() {
  attributeAction_->setEnabled(characterIndex_ >= 0 && state_.saveHexCurrent);
}

void MainWindow::OnCharacterPicked(int index) {
  if (!RunAlone([this, index] { ShowCharacter(index); })) {
    SelectEntry(*组合框_人物, characterIndex_);
  }
}

void MainWindow::ShowCharacter(int index) {
  characterIndex_ = index;
  if (FindAndShow(index)) return;
  ShowMessage(CharacterNotFoundMessage());
  ClearDisplay();
  透明标签_人物属性->setText(AttributeTemplate());
  透明标签_人物属性2->setText(AttributeTemplate2());
}

bool MainWindow::FindAndShow(int index) {
  const std::optional<gamedata::CharacterView> view =
      gamedata::FindListedCharacter(state_, static_cast<std::size_t>(index), pump_);
  if (!view) return false;
  ShowFound(*view);
  return true;
}

void MainWindow::ShowFound(const gamedata::CharacterView& view) {
  for (std::size_t slot = 0; slot < gamedata::kFirstItemSlot; ++slot) {
    SelectEntry(*itemLists_[slot], static_cast<int>(view.slotItemNumbers[slot]) - 1);
  }
  shown_ = gamedata::ShownFor(view, static_cast<std::size_t>(组合框1->count()));
  shown_.attributes = ShownAttributes(view);
  ShowChanges({});
}

void MainWindow::ShowChanges(const gamedata::Changes& changes) {
  const gamedata::ShownValues display = gamedata::WithChanges(shown_, changes);
  编辑框_金钱->setText(FromGbk(display.moneyText));
  const std::array<ItemListBox*, 4> items = {组合框1, 组合框2, 组合框3, 组合框4};
  for (std::size_t item = 0; item < items.size(); ++item) {
    SelectEntry(*items[item], display.itemSelections[item]);
  }
  staged_ = display.attributes;
  ShowAttributes();
}

// Never a message: the player is playing. The path label says what happened instead.
void MainWindow::FollowGame() {
  const gamedata::ReloadResult result = gamedata::ReloadSave(
      state_,
      characterIndex_ >= 0 ? std::optional(static_cast<std::size_t>(characterIndex_))
                           : std::nullopt,
      pump_);
  if (result.outcome == gamedata::ReloadOutcome::kUnchanged ||
      result.outcome == gamedata::ReloadOutcome::kNoSaveOpen) {
    return;
  }
  if (result.view) {
    // Told after the reload, which touches neither the controls nor what was shown, so that
    // what the user typed while it converted is kept as well.
    const gamedata::Changes kept =
        gamedata::ChangesSince(shown_, ItemSelections(), ToGbk(编辑框_金钱->text()), staged_);
    // A search being typed is no choice yet: it stays as typed, over the entry now selected.
    const std::array<ItemListBox*, 4> items = {组合框1, 组合框2, 组合框3, 组合框4};
    std::array<std::optional<QString>, 4> typed;
    for (std::size_t item = 0; item < items.size(); ++item) typed[item] = items[item]->TypedText();
    ShowFound(*result.view);
    ShowChanges(kept);
    for (std::size_t item = 0; item < items.size(); ++item) {
      if (typed[item]) items[item]->ResumeTyping(*typed[item]);
    }
  } else if (result.outcome == gamedata::ReloadOutcome::kCharacterGone) {
    ClearDisplay();
  }
  // A refusal keeps what is shown; the state allows no write from it until a save is back.
  EnableForCurrentSave();
  ShowSavePath(result.outcome);
}

void MainWindow::ShowAttributes() {
  透明标签_人物属性->setText(AttributeText(staged_));
  透明标签_人物属性2->setText(AttributeText2(staged_));
  const gamedata::AttributeChanges staged =
      gamedata::AttributeChangesSince(shown_.attributes, staged_);
  透明标签_人物属性->SetMarkedLines(StagedLines(staged, 0));
  透明标签_人物属性2->SetMarkedLines(StagedLines(staged, 1));
}

void MainWindow::EditAttributes() {
  const std::optional<gamedata::Attributes> values =
      prompts_.AskAttributes(this, 组合框_人物->itemText(characterIndex_), staged_);
  if (!values) return;
  staged_ = *values;
  ShowAttributes();
}

std::array<int, 4> MainWindow::ItemSelections() const {
  return {组合框1->currentIndex(), 组合框2->currentIndex(), 组合框3->currentIndex(),
          组合框4->currentIndex()};
}

void MainWindow::WriteChanges() {
  if (组合框_人物->currentIndex() < 0) {
    ShowMessage(NoCharacterSelectedMessage());
    return;
  }
  按钮_修改->setEnabled(false);
  const gamedata::Changes changes =
      gamedata::ChangesSince(shown_, ItemSelections(), ToGbk(编辑框_金钱->text()), staged_);
  // Told before the write, which reloads the save the old values are read from.
  const gamedata::ChangeReport report = gamedata::ReportChanges(state_, changes);
  writeDone_ = gamedata::ApplyChanges(state_, changes, pump_);
  const gamedata::WriteResult& result = *writeDone_;
  // The file no longer holds what the game wrote, so the path label says no more of it, also
  // behind the message.
  if (result.SaveChanged()) ShowSavePath();
  // Windows lets only administrators write under Program Files: say so in words.
  const bool refusedThere = (result.outcome == gamedata::WriteOutcome::kOpenFailed ||
                             result.outcome == gamedata::WriteOutcome::kBackupFailed) &&
                            gamedata::InProtectedFolder(state_.savePath, state_.virtualStore);
  QString message = refusedThere ? ProtectedFolderMessage() : WriteResultMessage(result);
  if (result.Written()) {
    message += ChangeLines(
        report, [this](int entry) { return 组合框1->itemText(entry); }, result);
  }
  ShowMessage(message);
  // A refused or failed write keeps what the user chose, to correct it and try again. A write
  // keeps the character on show, read again from the written save, so the next change needs no
  // new pick; a save the state could not reload shows nothing.
  if (result.SaveChanged() && !(result.Written() && FindAndShow(characterIndex_))) ClearDisplay();
  EnableForCurrentSave();
}

void MainWindow::RestoreFromBackup() {
  const std::vector<gamedata::BackupFile> backups =
      gamedata::ListBackups(*state_.files, state_.savePath, state_.saveBytes.size());
  if (backups.empty()) {
    ShowMessage(NoBackupsMessage());
    return;
  }
  const std::optional<std::size_t> chosen = prompts_.AskBackupToRestore(this, BackupRows(backups));
  if (!chosen) return;
  按钮_修改->setEnabled(false);
  restoreChosen_ = backups[*chosen].path;
  restoreDone_ = gamedata::RestoreBackup(state_, restoreChosen_, pump_);
  const gamedata::RestoreResult& result = *restoreDone_;
  if (result.SaveChanged()) ShowSavePath();
  ShowMessage(RestoreResultMessage(result, restoreChosen_));
  // The save now holds other bytes: nothing shown from the old ones may be written back.
  if (result.SaveChanged()) ClearDisplay();
  EnableForCurrentSave();
}

void MainWindow::ShowMessage(const QString& text) { prompts_.ShowMessage(this, text); }

void MainWindow::ClearDisplay() {
  编辑框_金钱->clear();
  透明标签_人物属性->clear();
  透明标签_人物属性2->clear();
  透明标签_人物属性->SetMarkedLines({});
  透明标签_人物属性2->SetMarkedLines({});
  characterIndex_ = -1;
  组合框_人物->setCurrentIndex(-1);
  for (ListBox* list : itemLists_) list->setCurrentIndex(-1);
  shown_ = {};
  staged_ = {};
}

std::optional<QString> SaveNamedOnCommandLine(const QStringList& arguments) {
  if (arguments.size() != 2) return std::nullopt;
  return QFileInfo(arguments[1]).absoluteFilePath();
}

}  // namespace ui
