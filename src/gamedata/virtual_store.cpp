#include "gamedata/virtual_store.h"

#include <algorithm>

#include "codec/path_text.h"

namespace gamedata {
namespace {

std::filesystem::path Normal(const std::filesystem::path& path) {
  return std::filesystem::path(path).make_preferred().lexically_normal();
}

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  auto inPath = path.begin();
  for (const std::filesystem::path& name : folder) {
    // A trailing separator leaves an empty last name.
    if (name.empty()) break;
    if (inPath == path.end() ||
        !codec::SameIgnoringAsciiCase(codec::PathToUtf8(*inPath), codec::PathToUtf8(name))) {
      return false;
    }
    ++inPath;
  }
  return inPath != path.end();
}

}  // namespace

bool InProtectedFolder(const std::filesystem::path& path, const VirtualStoreFolders& folders) {
  return std::any_of(folders.protectedFolders.begin(), folders.protectedFolders.end(),
                     [&](const std::filesystem::path& folder) {
                       return !folder.empty() && IsInside(Normal(path), Normal(folder));
                     });
}

std::optional<std::filesystem::path> VirtualStoreCopyOf(const std::filesystem::path& save,
                                                        const VirtualStoreFolders& folders,
                                                        FileAccess& files) {
  if (!InProtectedFolder(save, folders)) return std::nullopt;
  const std::filesystem::path copy = folders.store / Normal(save).relative_path();
  if (!files.Exists(copy)) return std::nullopt;
  return copy;
}

}  // namespace gamedata
