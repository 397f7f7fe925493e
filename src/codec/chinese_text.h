#pragma once

// Chinese texts between the editor's form (GBK, code page 936, simplified characters) and the
// game's form (Big5, code page 950, traditional characters). A text is a byte string that ends
// at its first zero byte; bytes after it are ignored. Nothing here fails: a conversion that
// cannot be made shows only in its result.

#include <filesystem>
#include <string>
#include <string_view>

namespace codec {

inline constexpr int kCodePageGbk = 936;
inline constexpr int kCodePageBig5 = 950;
inline constexpr int kCodePageUtf8 = 65001;

enum class ScriptDirection { kToTraditional, kToSimplified };

// Converts `text` from one code page to another (936, 950 or 65001). A character that the
// target lacks, or a byte sequence invalid in the source, becomes "?" (0x3F). An unknown code
// page gives the empty text, as does the empty text.
std::string ConvertCodePage(std::string_view text, int fromCodePage, int toCodePage);

// Maps the GBK `text` to traditional or simplified characters. The result always has exactly
// the byte length of `text` (up to its first zero byte): padded with spaces when the mapping
// came out shorter, cut when it came out longer. When the script tables cannot be loaded the
// result is that many spaces.
std::string MapChineseScript(std::string_view text, ScriptDirection direction);

// GBK simplified text -> the Big5 traditional bytes the game stores ("武龙" -> AA 5A C0 73).
std::string ToGameText(std::string_view gbkText);

// Big5 traditional text from the game's files -> GBK simplified text for display.
std::string ToDisplayText(std::string_view big5Text);

// The folder the script tables are loaded from: "opencc" beside the program on Windows, as the
// program's zip holds it; empty on Linux, where OpenCC finds the tables its package installed.
std::filesystem::path ScriptTablesFolder();

// Loads the script tables if that has not happened yet. Returns an empty string when both
// directions are usable, otherwise a short description of what could not be loaded. A window
// calls this at start and refuses to run without its tables.
[[nodiscard]] std::string ChineseTablesProblem();

}  // namespace codec
