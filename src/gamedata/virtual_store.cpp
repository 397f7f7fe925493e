#include "gamedata/virtual_store.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "codec/path_text.h"

namespace gamedata {
namespace {

// A path's elements as UTF-8 text: its root (drive, root separator), then its names.
struct NormalPath {
  std::vector<std::string> root;
  std::vector<std::string> names;
};

// The elements of `path` as lexically_normal leaves them: "." left out, ".." taking back the
// name before it. Not lexically_normal itself: MinGW's joins the names with path's operator/=,
// which drops one without an exception when memory runs out (see codec::JoinPath).
NormalPath Normal(const std::filesystem::path& path) {
  NormalPath normal;
  // Parsed again from the text with the system's separators, not made so by make_preferred:
  // MinGW's leaves a root separator "/" in the elements it iterates.
  std::filesystem::path::string_type native = path.native();
  std::replace(native.begin(), native.end(), std::filesystem::path::value_type{'/'},
               std::filesystem::path::preferred_separator);
  const std::filesystem::path preferred(std::move(native));
  for (const std::filesystem::path& element : preferred) {
    std::string text = codec::PathToUtf8(element);
    if (element.has_root_path()) {
      normal.root.push_back(std::move(text));
    } else if (text == "..") {
      // Above the root folder there is nothing to go up to.
      if (!normal.names.empty() && normal.names.back() != "..") {
        normal.names.pop_back();
      } else if (!path.has_root_directory()) {
        normal.names.push_back(std::move(text));
      }
    } else if (!text.empty() && text != ".") {
      // An empty name is what a trailing separator leaves.
      normal.names.push_back(std::move(text));
    }
  }
  return normal;
}

bool SameNames(std::span<const std::string> a, std::span<const std::string> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), codec::SameIgnoringAsciiCase);
}

bool IsInside(const NormalPath& path, const NormalPath& folder) {
  return SameNames(path.root, folder.root) && path.names.size() > folder.names.size() &&
         SameNames(std::span(path.names).first(folder.names.size()), folder.names);
}

}  // namespace

bool InProtectedFolder(const std::filesystem::path& path, const VirtualStoreFolders& folders) {
  const NormalPath normal = Normal(path);
  return std::any_of(folders.protectedFolders.begin(), folders.protectedFolders.end(),
                     [&](const std::filesystem::path& folder) {
                       return !folder.empty() && IsInside(normal, Normal(folder));
                     });
}

std::optional<std::filesystem::path> VirtualStoreCopyOf(const std::filesystem::path& save,
                                                        const VirtualStoreFolders& folders,
                                                        FileAccess& files) {
  if (!InProtectedFolder(save, folders)) return std::nullopt;
  // The store keeps the save's path without its drive and root separator.
  std::string below;
  for (const std::string& name : Normal(save).names) {
    if (!below.empty()) below += '/';
    below += name;
  }
  const std::filesystem::path copy = codec::JoinPath(folders.store, codec::PathFromUtf8(below));
  if (!files.Exists(copy)) return std::nullopt;
  return copy;
}

}  // namespace gamedata
