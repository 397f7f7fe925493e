#pragma once

// The file-system operations the editor needs, behind one interface so tests can make any
// step fail. SystemFiles() is the real one: file_access_posix.cpp on Linux,
// file_access_win32.cpp on Windows.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "codec/hex_text.h"

namespace gamedata {

using codec::Bytes;

// The largest save or catalogue the editor reads: far above any real one (a save has a few
// kilobytes), low enough that the editor's working copies fit in memory.
inline constexpr std::uint64_t kMaxFileBytes = std::uint64_t{256} << 20;

// Which file an open handle refers to: device and inode on POSIX, volume serial number and
// file index on Windows. Equal identities name the same file, whatever path led to it.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// What reading a whole file gave.
struct FileRead {
  enum class Status {
    kRead,
    kUnreadable,  // missing, a folder, a pipe, no permission, or a failed read
    kLocked,      // another program holds the file so that it cannot be read now (Windows: a
                  // sharing or lock violation); POSIX locks bind no reader, so never there
    kTooLarge,    // larger than kMaxFileBytes; nothing was read
  };
  Status status = Status::kUnreadable;
  Bytes bytes;             // the content (or its start, for ReadFileStart), for kRead
  std::uint64_t size = 0;  // the file's size in bytes, for kRead and kTooLarge
  FileIdentity identity;   // of the file that was read, for kRead

  bool Read() const { return status == Status::kRead; }
};

// One entry of a folder as the folder records it: a link is described, never followed.
struct FolderEntry {
  enum class Kind {
    kFile,    // a regular file
    kFolder,  // a folder
    kLink,    // a symbolic link; on Windows any reparse point (links, junctions, mount points)
    kOther,   // a pipe, a device, a socket
  };
  std::filesystem::path name;  // the last path component
  Kind kind = Kind::kOther;
  std::uint64_t size = 0;                          // in bytes; meaningful for kFile
  std::chrono::system_clock::time_point modified;  // the last change of the content

  friend bool operator==(const FolderEntry&, const FolderEntry&) = default;
};

// A file opened for update by FileAccess::OpenExisting. The handle keeps referring to the file
// it opened even when another file is put at its path meanwhile.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // The identity of the opened file.
  virtual FileIdentity Identity() const = 0;
  // The whole content, read from the first byte; nullopt when it cannot be read or is larger
  // than kMaxFileBytes. The position afterwards is unspecified: Rewind before writing.
  virtual std::optional<Bytes> ReadAll() = 0;
  // True when the whole content, read from the first byte, is exactly `expected`; false when
  // it differs, is longer or shorter, or cannot be read. Reads block by block, so no copy of a
  // large file is made. The position afterwards is unspecified.
  [[nodiscard]] virtual bool Holds(std::span<const std::uint8_t> expected) = 0;
  // Writes all of `bytes` at the current position. False when not all of them were written.
  [[nodiscard]] virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
  // Moves the current position back to the first byte.
  [[nodiscard]] virtual bool Rewind() = 0;
  // Makes what was written reach the disk. False when it may not have.
  [[nodiscard]] virtual bool Flush() = 0;
  // Closes. False when closing reported an error; the file is closed either way and no further
  // call is valid.
  [[nodiscard]] virtual bool Close() = 0;
};

class FileAccess {
 public:
  virtual ~FileAccess() = default;
  // The whole content of a regular file, with its size and identity. An empty file reads as
  // an empty sequence. Never reads more than kMaxFileBytes.
  virtual FileRead ReadWholeFile(const std::filesystem::path& path) = 0;
  // The first `maxBytes` bytes of a regular file, or all of it when it is shorter, with the
  // file's whole size and its identity; nothing further is read, whatever the file's size
  // (kMaxFileBytes is the caller's to apply). kUnreadable and kLocked as for ReadWholeFile.
  virtual FileRead ReadFileStart(const std::filesystem::path& path, std::size_t maxBytes) = 0;
  // True when any entry, file or folder, exists at `path`.
  virtual bool Exists(const std::filesystem::path& path) = 0;
  // The names (last path components) of the entries of a folder, in no particular order;
  // nullopt when it cannot be listed (missing, not a folder, no permission).
  virtual std::optional<std::vector<std::filesystem::path>> ListFolder(
      const std::filesystem::path& folder) = 0;
  // As ReadWholeFile, but of a regular file at `path` itself only: a link there (on Windows any
  // reparse point) reads as kUnreadable instead of the file it leads to. Links among the
  // folders above are followed.
  virtual FileRead ReadWholeFileNoFollow(const std::filesystem::path& path) = 0;
  // The entries of a folder with their kind, size and modification time, in no particular
  // order and without "." and "..", as the folder records them: no entry is opened or read and
  // no link is followed. An entry that vanishes while the folder is listed is left out.
  // nullopt when the folder cannot be listed (missing, not a folder, no permission).
  virtual std::optional<std::vector<FolderEntry>> ListEntries(
      const std::filesystem::path& folder) = 0;
  // Opens an existing regular file for reading and writing, positioned at its first byte.
  // Never creates or truncates, and sets no sharing restriction. nullptr when it cannot be
  // opened so (missing, read-only, a folder, locked).
  virtual std::unique_ptr<WritableFile> OpenExisting(const std::filesystem::path& path) = 0;
  // Creates a new file holding `bytes`, flushed to the disk, and where the system can flush a
  // folder (Linux), its entry in its folder as well, so that a crash after the call cannot lose
  // it. False, touching nothing, when any entry already exists at `path`; false as well, and no
  // file is left, when it cannot be written whole or its folder cannot be flushed.
  [[nodiscard]] virtual bool CreateNewFile(const std::filesystem::path& path,
                                           std::span<const std::uint8_t> bytes) = 0;
};

// The machine's own file system.
FileAccess& SystemFiles();

}  // namespace gamedata
