#pragma once

// Every conversion between a file path and text goes through here. The text is UTF-8; the
// path holds the system's own form (UTF-8 bytes on Linux, UTF-16 on Windows). A path's
// string() is never used for this: on Windows it converts through the ANSI code page, which
// loses the Chinese characters of a Western system and the Big5 ones of a simplified one.

#include <filesystem>
#include <string>
#include <string_view>

namespace codec {

// The path as UTF-8 text, with the separators it has.
std::string PathToUtf8(const std::filesystem::path& path);

// The path named by UTF-8 `text`, with this system's preferred separators ("\" on Windows,
// where the open dialog and drops may give "/").
std::filesystem::path PathFromUtf8(std::string_view text);

// True when two names are the same but for the case of ASCII letters, as Windows and games
// copied from a disc see them.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace codec
