#pragma once

// The checks made before Qt starts, which differ between systems. startup_linux.cpp and
// startup_win32.cpp provide them.

#include <optional>
#include <string>

namespace app {

// When no display is reachable, the one line that says so and names the command that runs
// the editor anyway (Qt would abort with a long message instead); nullopt otherwise.
std::optional<std::string> NoDisplayMessage(const char* argv0);

}  // namespace app
