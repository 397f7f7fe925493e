#include "app/startup.h"

namespace app {

// Every interactive Windows session has a desktop to show the window on.
std::optional<std::string> NoDisplayMessage(const char*) { return std::nullopt; }

}  // namespace app
