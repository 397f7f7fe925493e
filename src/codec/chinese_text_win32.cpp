// Windows: the system's own converters for the code pages, and OpenCC's tables in the "opencc"
// folder beside the program.

#include <windows.h>

#include <string>
#include <vector>

#include "codec/chinese_text.h"
#include "codec/chinese_text_platform.h"
#include "codec/path_text.h"

namespace codec {
namespace {

const wchar_t* Wide(const char16_t* units) { return reinterpret_cast<const wchar_t*>(units); }
wchar_t* Wide(char16_t* units) { return reinterpret_cast<wchar_t*>(units); }

bool IsTrailByte(unsigned char byte, int codePage) {
  if (byte >= 0x40 && byte <= 0x7E) return true;
  return codePage == kCodePageGbk ? byte >= 0x80 && byte <= 0xFE : byte >= 0xA1 && byte <= 0xFE;
}

// The bytes from `at` that the converter takes as one character, or one byte where the
// sequence breaks off: what becomes a single "?" when it is not valid. This splits invalid
// input the way ICU does, so both systems show a damaged text alike.
std::size_t PieceLength(std::string_view text, std::size_t at, int codePage) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (codePage != kCodePageUtf8) {
    const bool pair = IsDBCSLeadByteEx(static_cast<UINT>(codePage), lead) && at + 1 < text.size() &&
                      IsTrailByte(byteAt(at + 1), codePage);
    return pair ? 2 : 1;
  }
  std::size_t continuations = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  std::size_t length = 1;
  while (length <= continuations && at + length < text.size()) {
    const unsigned char next = byteAt(at + length);
    if (next < low || next > high) break;
    low = 0x80;
    high = 0xBF;
    ++length;
  }
  return length;
}

// Appends the UTF-16 form of `text`; false, appending nothing, when any byte is invalid.
bool AppendStrict(std::string_view text, int codePage, std::u16string& units) {
  const int needed = MultiByteToWideChar(static_cast<UINT>(codePage), MB_ERR_INVALID_CHARS,
                                         text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (needed <= 0) return false;
  const std::size_t start = units.size();
  units.resize(start + static_cast<std::size_t>(needed));
  MultiByteToWideChar(static_cast<UINT>(codePage), MB_ERR_INVALID_CHARS, text.data(),
                      static_cast<int>(text.size()), Wide(units.data() + start), needed);
  return true;
}

}  // namespace

bool CodePageUsable(int codePage) {
  if (codePage != kCodePageGbk && codePage != kCodePageBig5 && codePage != kCodePageUtf8) {
    return false;
  }
  return IsValidCodePage(static_cast<UINT>(codePage)) != 0;
}

std::u16string DecodeCodePage(std::string_view text, int codePage) {
  std::u16string units;
  if (AppendStrict(text, codePage, units)) return units;
  // Without MB_ERR_INVALID_CHARS Windows substitutes differently for each code page (U+FFFD,
  // or a code page's own default character); going piece by piece gives "?" everywhere.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = PieceLength(text, at, codePage);
    if (!AppendStrict(text.substr(at, length), codePage, units)) units += u'?';
    at += length;
  }
  return units;
}

std::string EncodeCodePage(std::u16string_view units, int codePage) {
  // Without WC_NO_BEST_FIT_CHARS Windows would write a look-alike for a character the code page
  // lacks (a simplified character as its traditional neighbour, say), where "?" is wanted.
  const bool utf8 = codePage == kCodePageUtf8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* questionMark = utf8 ? nullptr : "?";
  const int needed =
      WideCharToMultiByte(static_cast<UINT>(codePage), flags, Wide(units.data()),
                          static_cast<int>(units.size()), nullptr, 0, questionMark, nullptr);
  if (needed <= 0) return std::string(units.size(), ' ');
  std::string bytes(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(static_cast<UINT>(codePage), flags, Wide(units.data()),
                      static_cast<int>(units.size()), bytes.data(), needed, questionMark, nullptr);
  return bytes;
}

std::filesystem::path ScriptTablesFolder() {
  std::vector<wchar_t> name(MAX_PATH);
  DWORD length = 0;
  while ((length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()))) ==
         name.size()) {
    name.resize(name.size() * 2);
  }
  // Without the program's own path the folder is looked for in the current one.
  const std::filesystem::path program(std::wstring(name.data(), length));
  return JoinPath(program.parent_path(), L"opencc");
}

opencc_t OpenScriptTables(const char* config) {
  return OpenScriptTablesIn(ScriptTablesFolder(), config);
}

}  // namespace codec
