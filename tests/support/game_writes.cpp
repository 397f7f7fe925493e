#include "support/game_writes.h"

#include <fstream>
#include <stdexcept>

namespace testsupport {
namespace {

void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
           std::ios::openmode mode) {
  std::ofstream out(path, std::ios::binary | mode);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void WriteInPlace(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  Write(path, bytes, std::ios::in | std::ios::out);
}

void WriteCut(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  Write(path, bytes, std::ios::trunc);
}

void ReplaceByRename(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path fresh = path;
  fresh += ".tmp";
  Write(fresh, bytes, std::ios::trunc);
  std::filesystem::rename(fresh, path);
}

}  // namespace testsupport
