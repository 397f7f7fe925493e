// Starts the editor: one EditorState for the whole run, the main window with the real dialogs,
// and Qt's event loop until the window closes.

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "codec/chinese_text.h"
#include "gamedata/editor_state.h"
#include "ui/main_window.h"
#include "ui/prompts.h"
#include "ui/texts.h"

namespace {

// Qt aborts with a long message when it finds no display; say it in one line instead.
bool DisplayMissing() {
#ifdef __linux__
  return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
         qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
  return false;
#endif
}

std::string ThisProgram(const char* argv0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", error);
  return error ? std::string(argv0) : self.string();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (DisplayMissing()) {
    std::fprintf(stderr, "save-editor: no display found; run it under Xvfb with: xvfb-run -a %s\n",
                 ThisProgram(argv[0]).c_str());
    return 2;
  }
  QApplication app(argc, argv);
  ui::QtPrompts prompts;

  // Without its tables the editor could find no character; it does not pretend to work.
  if (const std::string problem = codec::ChineseTablesProblem(); !problem.empty()) {
    prompts.ShowMessage(nullptr, ui::TablesMissingMessage(problem));
    return 1;
  }

  gamedata::EditorState state;
  ui::MainWindow window(state, prompts);
  window.show();
  return QApplication::exec();
}
