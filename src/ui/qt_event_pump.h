#pragma once

// The pump the window hands to the game-data operations: every `everyBytes` bytes a
// conversion calls it, and it lets Qt process pending events when at least `interval` has
// passed since it last did (or since it was made).

#include <chrono>
#include <cstddef>

#include "codec/event_pump.h"

namespace ui {

codec::EventPump MakeQtEventPump(std::chrono::milliseconds interval = std::chrono::milliseconds(10),
                                 std::size_t everyBytes = 4096);

}  // namespace ui
