// Starts the editor: one EditorState for the whole run, the main window with the real dialogs,
// and Qt's event loop until the window closes. A save named on the command line (a file manager
// opening a .sav with the editor) is opened once the window shows.

#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/startup.h"
#include "codec/chinese_text.h"
#include "gamedata/editor_state.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/prompts.h"
#include "ui/texts.h"

int main(int argc, char* argv[]) {
  if (const std::optional<std::string> message = app::NoDisplayMessage(argv[0])) {
    std::fprintf(stderr, "%s\n", message->c_str());
    return 2;
  }
  QApplication app(argc, argv);
  // The system's preferred languages: on Linux LANGUAGE, LC_ALL, LC_MESSAGES and LANG, on
  // Windows the user's display languages; and the region of the system's locale: on Linux that
  // of the same variables, on Windows that of the user's regional format.
  const QLocale system = QLocale::system();
  ui::UseTextScript(ui::ScriptForLanguages(system.uiLanguages(), system.territory()));
  ui::QtPrompts prompts;

  // Without its tables the editor could find no character; it does not pretend to work.
  if (const std::string problem = codec::ChineseTablesProblem(); !problem.empty()) {
    const std::filesystem::path folder = codec::ScriptTablesFolder();
    std::error_code error;
    prompts.ShowMessage(
        nullptr,
        ui::TablesMissingMessage(folder, std::filesystem::is_directory(folder, error), problem));
    return 1;
  }

  gamedata::EditorState state;
  ui::MainWindow window(state, prompts);
  window.show();
  if (const std::optional<QString> save =
          ui::SaveNamedOnCommandLine(QCoreApplication::arguments())) {
    QTimer::singleShot(0, &window, [&window, path = *save] { window.Open(path); });
  }
  return QApplication::exec();
}
