#pragma once

// The half of the Chinese text conversions that each system provides in its own way: the
// code-page converters and the place of the script tables. chinese_text_icu.cpp is the one for
// Linux, chinese_text_win32.cpp the one for Windows.

#include <opencc/opencc.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace codec {

// What opencc_open returns when it fails.
inline const opencc_t kScriptTablesFailed = reinterpret_cast<opencc_t>(-1);

// True when text can be converted from and to `codePage` (936, 950 or 65001) here.
bool CodePageUsable(int codePage);

// Non-empty `text` in a usable code page as UTF-16. A byte sequence invalid in the code page
// becomes "?". Empty only when the conversion failed as a whole.
std::u16string DecodeCodePage(std::string_view text, int codePage);

// UTF-16 `units` in a usable code page. A character the code page lacks becomes "?".
std::string EncodeCodePage(std::u16string_view units, int codePage);

// The OpenCC converter described by `config` ("s2t.json" or "t2s.json"), loaded from
// ScriptTablesFolder(); kScriptTablesFailed when they cannot be loaded.
opencc_t OpenScriptTables(const char* config);

// The same, loaded from `folder`. OpenCC opens its files through the narrow, ANSI-code-page
// API, which cannot name every folder a player may choose (a Chinese folder name on a Western
// Windows, say); so the folder is made the current one while the tables load, and they are
// opened by their bare names. The previous current folder is restored before this returns.
// Not for use while another thread depends on the current folder.
opencc_t OpenScriptTablesIn(const std::filesystem::path& folder, const char* config);

}  // namespace codec
