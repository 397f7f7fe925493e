#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace benchsupport {

// The character the measurements look for; it stands last in every synthetic save.
inline constexpr std::string_view kLastCharacterUtf8 = "晁盖";

// Writes a game folder under `root` with a full 200-item catalogue and a save of `kib` KiB
// whose sixteen characters stand at its end, so that finding one scans the whole save.
// Returns the save's path; throws nothing, and returns an empty path when writing failed.
std::filesystem::path WriteSyntheticGame(const std::filesystem::path& root, std::size_t kib);

}  // namespace benchsupport
