#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "gamefixture/game_fixture.h"

namespace benchsupport {

// A save of `kib` KiB whose sixteen characters stand at its end, in the order of the window's
// character list, so that finding the last of them scans the whole save; every other byte is
// `fill`. Empty when `kib` KiB cannot hold the sixteen records and the money.
gamefixture::Bytes SyntheticSave(std::size_t kib, std::uint8_t fill = 0);

// Writes a game folder under `root` with a full 200-item catalogue and SyntheticSave(kib). A
// `catalogueBytes` larger than the catalogue's records makes the file that long with zero bytes
// that take no disk space. Returns the save's path; throws nothing, and returns an empty path
// when writing failed.
std::filesystem::path WriteSyntheticGame(const std::filesystem::path& root, std::size_t kib,
                                         std::uint64_t catalogueBytes = 0);

}  // namespace benchsupport
