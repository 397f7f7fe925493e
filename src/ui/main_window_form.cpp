// The window's form: its controls, their names and places, the menu, the outer size and the path
// label, which 修改 partly covers. The handlers are in main_window.cpp.

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include "ui/controls.h"
#include "ui/fitted_text.h"
#include "ui/gbk_qt.h"
#include "ui/main_window.h"
#include "ui/multi_line_label.h"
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

}  // namespace

MainWindow::MainWindow(gamedata::EditorState& state, Prompts& prompts, codec::EventPump pump,
                       std::unique_ptr<WatchSystem> watch, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      prompts_(prompts),
      pump_(std::move(pump)),
      watcher_(state, std::move(watch)) {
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
  ApplyAllowed();

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  setFixedSize(kOuterSize);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QPoint centre = screen->availableGeometry().center();
    move(centre - QPoint(kOuterSize.width() / 2, kOuterSize.height() / 2));
  }
}

void MainWindow::BuildMenu() {
  // Alt and the letter in brackets open the menu and choose in it, as in Windows programs.
  QMenu* menu = menuBar()->addMenu(tr("菜单(&M)"));
  menu->setObjectName(Utf8("菜单"));
  connect(menu->addAction(tr("打开存档(&O)")), &QAction::triggered, this,
          [this] { RunAlone([this] { OpenFromDialog(); }); });
  restoreAction_ = menu->addAction(tr("恢复备份(&R)"));
  connect(restoreAction_, &QAction::triggered, this,
          [this] { RunAlone([this] { RestoreFromBackup(); }); });
  attributeAction_ = menu->addAction(tr("修改属性(&E)"));
  connect(attributeAction_, &QAction::triggered, this,
          [this] { RunAlone([this] { EditAttributes(); }); });
  partyAction_ = menu->addAction(tr("队伍一览(&P)"));
  connect(partyAction_, &QAction::triggered, this, [this] { RunAlone([this] { ShowParty(); }); });
  savesAction_ = menu->addAction(tr("存档一览(&L)"));
  connect(savesAction_, &QAction::triggered, this, [this] { RunAlone([this] { ShowSaves(); }); });
  connect(menu->addAction(tr("核心物品介绍(&I)")), &QAction::triggered, this,
          [this] { RunAlone([this] { ShowMessage(CoreItemsText()); }); });
  connect(menu->addAction(tr("关于(&A)")), &QAction::triggered, this,
          [this] { RunAlone([this] { ShowMessage(AboutText()); }); });

  // F10 opens the menu at its first item, as Alt and its letter do.
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(f10, &QShortcut::activated, this, [this, menu] {
    menuBar()->setActiveAction(menu->menuAction());
    menu->setActiveAction(menu->actions().constFirst());
  });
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
  按钮_修改->setAutoDefault(false);
  // Return and Enter press the focused button, as on a dialog's buttons; a window has no default
  // button to take them otherwise.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* press = new QShortcut(QKeySequence(key), 按钮_修改);
    press->setContext(Qt::WidgetShortcut);
    connect(press, &QShortcut::activated, 按钮_修改, &QPushButton::click);
  }

  透明标签_人物属性 = Place<MultiLineLabel>(client, "透明标签_人物属性", {32, 51, 120, 80});
  透明标签_人物属性2 = Place<MultiLineLabel>(client, "透明标签_人物属性2", {158, 51, 90, 80});
  SetFontPixelSize(*透明标签_人物属性, 16);
  SetFontPixelSize(*透明标签_人物属性2, 16);
  for (QWidget* label : {透明标签_人物属性, 透明标签_人物属性2}) {
    OnDoubleClick(*label, [this] {
      if (AllowedNow().attributes) attributeAction_->trigger();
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
  itemBoxes_ = {组合框1, 组合框2, 组合框3, 组合框4};

  // Tab goes in the order a player fills the window in, not in the order of the form's places.
  const std::array<QWidget*, 7> tabOrder = {组合框_人物, 编辑框_金钱, 组合框1,  组合框2,
                                            组合框3,     组合框4,     按钮_修改};
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  // activated() comes only from the user's pick, never from selecting in code.
  connect(组合框_人物, &QComboBox::activated, this, &MainWindow::OnCharacterPicked);
  // What the user changes goes into the choices at once; what the window shows itself does not
  // (ChooseItem and ChooseMoney pass over it while drawing_).
  for (std::size_t item = 0; item < itemBoxes_.size(); ++item) {
    connect(itemBoxes_[item], &QComboBox::currentIndexChanged, this,
            [this, item](int entry) { ChooseItem(item, entry); });
  }
  connect(编辑框_金钱, &QLineEdit::textChanged, this, &MainWindow::ChooseMoney);
  connect(按钮_修改, &QPushButton::clicked, this, [this] { RunAlone([this] { WriteChanges(); }); });
  // The watcher tells nothing while a handler runs (RunAlone keeps it busy), so this is never
  // refused; a change noticed meanwhile is told once the handler has finished.
  connect(&watcher_, &SaveWatcher::saveChangedByOthers, this,
          [this] { RunAlone([this] { FollowGame(); }); });
  connect(&watcher_, &SaveWatcher::folderChanged, this,
          [this] { RunAlone([this] { FollowFolder(); }); });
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

void MainWindow::ShowSavePath(gamedata::ReloadOutcome followed) {
  const QString path = PathToText(state_.savePath);
  // What cannot be read now is said as ever; what is read, or left as it was, is no game's.
  const bool read = followed == gamedata::ReloadOutcome::kReloaded ||
                    followed == gamedata::ReloadOutcome::kCharacterGone ||
                    followed == gamedata::ReloadOutcome::kUnchanged;
  pathOutcome_ = followed;
  const bool inDoubt = gamedata::InDoubt(state_.status) && read;
  const bool elsewhere = savedElsewhere_.has_value() && read && !inDoubt;
  const QString other = elsewhere ? PathToText(*savedElsewhere_) : QString();
  const QString text = inDoubt     ? InDoubtPathLabelText(path)
                       : elsewhere ? SavedElsewhereLabelText(other)
                                   : FollowedPathLabelText(path, followed);
  const QString name = elsewhere ? other : PathLabelText(path);
  // 修改 covers the label's right part: a name too long for the room before it is shortened,
  // the note after it kept whole.
  透明标签_存档路径->setText(FitNameInText(text, name, 透明标签_存档路径->fontMetrics(),
                                           按钮_修改->x() - 透明标签_存档路径->x()));
  透明标签_存档路径->setToolTip(inDoubt     ? InDoubtPathTip(path)
                                : elsewhere ? SavedElsewhereTip(path, other)
                                            : FollowedPathTip(path, followed));
}

}  // namespace ui
