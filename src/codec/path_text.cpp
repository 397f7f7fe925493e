#include "codec/path_text.h"

#include <algorithm>
#include <utility>

namespace codec {

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::filesystem::path PathFromUtf8(std::string_view text) {
  std::filesystem::path path(std::u8string(text.begin(), text.end()));
  path.make_preferred();
  return path;
}

std::filesystem::path JoinPath(const std::filesystem::path& folder,
                               const std::filesystem::path& name) {
  std::filesystem::path::string_type text;
  text.reserve(folder.native().size() + 1 + name.native().size());
  text += folder.native();
  if (folder.has_filename()) text += std::filesystem::path::preferred_separator;
  text += name.native();
  return std::filesystem::path(std::move(text));
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace codec
