#include <QtGlobal>
#include <filesystem>
#include <system_error>

#include "app/startup.h"
#include "codec/path_text.h"

namespace app {
namespace {

std::string ThisProgram(const char* argv0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", error);
  return error ? std::string(argv0) : codec::PathToUtf8(self);
}

}  // namespace

std::optional<std::string> NoDisplayMessage(const char* argv0) {
  if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
      !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    return std::nullopt;
  }
  return "save-editor: no display found; run it under Xvfb with: xvfb-run -a " + ThisProgram(argv0);
}

}  // namespace app
