#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <functional>

#include "codec/path_text.h"
#include "gamedata/system.h"
#include "gamedata/virtual_store.h"

namespace gamedata {

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  ::localtime_s(&local, &when);
  return local;
}

std::size_t FindBytes(std::string_view haystack, std::string_view needle) {
  // The C runtime has no memmem; Boyer-Moore with its good-suffix rule stays linear where
  // Horspool's skip table alone does not.
  const auto found = std::search(haystack.begin(), haystack.end(),
                                 std::boyer_moore_searcher(needle.begin(), needle.end()));
  if (found == haystack.end()) return std::string_view::npos;
  return static_cast<std::size_t>(found - haystack.begin());
}

namespace {

// A known folder's path; empty when the system has none (Program Files (x86) on 32-bit Windows).
std::filesystem::path KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) folder = path;
  CoTaskMemFree(path);
  return folder;
}

}  // namespace

VirtualStoreFolders SystemVirtualStoreFolders() {
  VirtualStoreFolders folders;
  for (REFKNOWNFOLDERID id : {FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86}) {
    if (std::filesystem::path folder = KnownFolder(id); !folder.empty()) {
      folders.protectedFolders.push_back(std::move(folder));
    }
  }
  if (const std::filesystem::path local = KnownFolder(FOLDERID_LocalAppData); !local.empty()) {
    folders.store = codec::JoinPath(local, L"VirtualStore");
  } else {
    folders.protectedFolders.clear();
  }
  return folders;
}

}  // namespace gamedata
