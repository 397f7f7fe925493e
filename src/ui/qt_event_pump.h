#pragma once

// The pump the window hands to the game-data operations: every `everyBytes` bytes a
// conversion calls it, and it lets Qt process pending events when at least `interval` has
// passed since it last did (or since it was made), as `clock` tells the time.

#include <chrono>
#include <cstddef>
#include <functional>

#include "codec/event_pump.h"

namespace ui {

using PumpClock = std::function<std::chrono::steady_clock::time_point()>;

codec::EventPump MakeQtEventPump(std::chrono::milliseconds interval = std::chrono::milliseconds(10),
                                 std::size_t everyBytes = 4096,
                                 PumpClock clock = std::chrono::steady_clock::now);

}  // namespace ui
