#include <string.h>
#include <time.h>

#include "gamedata/system.h"
#include "gamedata/virtual_store.h"

namespace gamedata {

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  return local;
}

std::size_t FindBytes(std::string_view haystack, std::string_view needle) {
  // glibc's memmem is a two-way search.
  const void* found = ::memmem(haystack.data(), haystack.size(), needle.data(), needle.size());
  if (found == nullptr) return std::string_view::npos;
  return static_cast<std::size_t>(static_cast<const char*>(found) - haystack.data());
}

// Only Windows redirects writes into a VirtualStore.
VirtualStoreFolders SystemVirtualStoreFolders() { return {}; }

}  // namespace gamedata
