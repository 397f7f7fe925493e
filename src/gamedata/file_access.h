#pragma once

// The file-system operations the editor needs, behind one interface so tests can make any
// step fail. SystemFiles() is the real one.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codec/hex_text.h"

namespace gamedata {

using codec::Bytes;

// A file opened for update by FileAccess::OpenExisting.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // Writes all of `bytes` at the current position. False when not all of them were written.
  [[nodiscard]] virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
  // Moves the current position back to the first byte.
  [[nodiscard]] virtual bool Rewind() = 0;
  // Flushes to the disk and closes. False when the data may not have reached the disk; the
  // file is closed either way and no further call is valid.
  [[nodiscard]] virtual bool Close() = 0;
};

class FileAccess {
 public:
  virtual ~FileAccess() = default;
  // The whole content of a regular file, or nullopt when it cannot be opened or read (missing,
  // a folder, no permission). An empty file gives an empty sequence, not nullopt.
  virtual std::optional<Bytes> ReadWholeFile(const std::filesystem::path& path) = 0;
  // True when any entry, file or folder, exists at `path`.
  virtual bool Exists(const std::filesystem::path& path) = 0;
  // The names of the entries of a folder; empty when it cannot be listed.
  virtual std::vector<std::string> ListFolder(const std::filesystem::path& folder) = 0;
  // Opens an existing file for reading and writing, positioned at its first byte. Never
  // creates or truncates, and sets no sharing restriction. nullptr when it cannot be opened.
  virtual std::unique_ptr<WritableFile> OpenExisting(const std::filesystem::path& path) = 0;
  // Creates a new file holding `bytes`. False, touching nothing, when any entry already exists
  // at `path`; false as well when it cannot be written whole (a partial file is removed).
  [[nodiscard]] virtual bool CreateNewFile(const std::filesystem::path& path,
                                           std::span<const std::uint8_t> bytes) = 0;
};

// The machine's own file system.
FileAccess& SystemFiles();

}  // namespace gamedata
