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

// `folder` / `name` for a `name` without a drive or a root separator (a file or folder name, or
// several joined): `name` after `folder`, with a separator between them when `folder` ends in a
// name. Memory running out throws std::bad_alloc. Every path is joined through here, not with
// path's operator/: MinGW's catches the bad_alloc of a short result (one that fits in the
// storage `folder` already has, such as "C:\a\*") and gives `folder` alone, so a file would be
// looked for under another path.
std::filesystem::path JoinPath(const std::filesystem::path& folder,
                               const std::filesystem::path& name);

// True when two names are the same but for the case of ASCII letters, as Windows and games
// copied from a disc see them.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace codec
