#pragma once

// What a game does to its save on disk while the editor has it open.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace testsupport {

// Over the old bytes, into the same file, which keeps its length when `bytes` are fewer.
void WriteInPlace(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Into the same file, cut to the length of `bytes` first; a new file when there is none.
void WriteCut(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Into a new file beside it, renamed over it.
void ReplaceByRename(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace testsupport
