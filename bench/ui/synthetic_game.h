#pragma once

#include <cstddef>
#include <filesystem>

namespace benchsupport {

// Writes a game folder under `root` with a full 200-item catalogue and a save of `kib` KiB
// whose sixteen characters stand at its end, in the order of the window's character list, so
// that finding the last of them scans the whole save.
// Returns the save's path; throws nothing, and returns an empty path when writing failed.
std::filesystem::path WriteSyntheticGame(const std::filesystem::path& root, std::size_t kib);

}  // namespace benchsupport
