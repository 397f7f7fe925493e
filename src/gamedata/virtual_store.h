#pragma once

// Windows keeps what an old program writes under a Program Files folder, where only
// administrators may write, in the user's VirtualStore folder instead, and shows that program
// the copies there. The game reads and writes its saves there; this 64-bit editor sees the
// stale originals. VirtualStoreCopyOf finds the copy the game really uses.

#include <filesystem>
#include <optional>
#include <vector>

#include "gamedata/file_access.h"

namespace gamedata {

struct VirtualStoreFolders {
  // The folders whose content Windows redirects (Program Files and Program Files (x86)).
  std::vector<std::filesystem::path> protectedFolders;
  // Where the copies are kept: %LOCALAPPDATA%\VirtualStore.
  std::filesystem::path store;
};

// This system's folders, from Windows' known folders; none on systems without a VirtualStore.
// Defined by system_win32.cpp and system_posix.cpp.
VirtualStoreFolders SystemVirtualStoreFolders();

// True when `path` lies inside one of the protected folders, names compared ignoring ASCII
// case as Windows does. Only administrators may write there, so a write refused there is
// refused for lack of rights.
bool InProtectedFolder(const std::filesystem::path& path, const VirtualStoreFolders& folders);

// The VirtualStore copy of `save`: `store` / `save` without its drive, when `save` is
// InProtectedFolder and a file or folder exists at that path. nullopt otherwise.
std::optional<std::filesystem::path> VirtualStoreCopyOf(const std::filesystem::path& save,
                                                        const VirtualStoreFolders& folders,
                                                        FileAccess& files);

}  // namespace gamedata
