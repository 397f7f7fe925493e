#pragma once

#include <cstddef>
#include <functional>

namespace codec {

// Lets a long byte conversion hand control to a window now and then, so the window stays
// responsive while a large file is converted.
//
// A conversion calls `process` after every `everyBytes` bytes it has converted (and never when
// `process` is empty, the case with no window). The count check is the only per-byte cost, so a
// window passes a stride of a few thousand bytes and lets `process` decide by the clock whether
// to actually process events; a stride of 1 gives a call after every single byte.
//
// `process` must not modify the input of the conversion that calls it.
struct EventPump {
  std::function<void()> process;
  std::size_t everyBytes = 4096;

  bool Active() const { return static_cast<bool>(process) && everyBytes > 0; }
};

}  // namespace codec
