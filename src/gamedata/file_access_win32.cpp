// The file access of the Windows program: wide-character paths throughout, so that any name
// the player's folders have works whatever the ANSI code page.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ratio>
#include <string_view>
#include <utility>

#include "codec/path_text.h"
#include "gamedata/file_access.h"
#include "gamedata/file_reads.h"

namespace gamedata {
namespace {

// Sharing everything: the game, another editor or a virus scanner may hold the save open, and
// the editor must neither fail because of them nor lock them out.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle& operator=(Handle&&) = delete;

  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  // False when closing reported an error; the handle is gone either way.
  bool Close() {
    if (!Valid()) return false;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// Never creates or truncates but with CREATE_NEW, which fails when anything is at `path`.
Handle OpenFile(const std::filesystem::path& path, DWORD access, DWORD disposition,
                DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  return Handle(CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition, flags, nullptr));
}

// The information of a file on a disk; nullopt for pipes, consoles and devices, whose reads
// could wait for a writer.
std::optional<BY_HANDLE_FILE_INFORMATION> RegularFileInfo(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  return info;
}

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return {info.dwVolumeSerialNumber,
          (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

bool WriteAll(HANDLE handle, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

// ReadFile at an explicit offset, as pread reads.
auto ReadAtOf(HANDLE handle) {
  return [handle](std::uint8_t* buffer, std::size_t count, std::size_t offset) -> std::int64_t {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    DWORD n = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(count, 1 << 20));
    if (ReadFile(handle, buffer, chunk, &n, &at)) return n;
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
  };
}

std::uint64_t SizeOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

FileRead ReadFrom(HANDLE handle, const BY_HANDLE_FILE_INFORMATION& info) {
  return ReadWholeAt(SizeOf(info), IdentityOf(info), ReadAtOf(handle));
}

// A read that the call just made could not do: kLocked when another program's sharing mode or
// byte-range lock kept it out (the game may hold its save so while it writes), kUnreadable
// otherwise.
FileRead NotRead() {
  FileRead read;
  const DWORD error = GetLastError();
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
    read.status = FileRead::Status::kLocked;
  }
  return read;
}

// What `readFrom(handle, info)` reads of the regular file at `path`; kUnreadable for anything
// else.
template <typename ReadFromFile>
FileRead ReadRegularFile(const std::filesystem::path& path, ReadFromFile readFrom) {
  const Handle file = OpenFile(path, GENERIC_READ, OPEN_EXISTING);
  if (!file.Valid()) return NotRead();
  const std::optional<BY_HANDLE_FILE_INFORMATION> info = RegularFileInfo(file.Get());
  if (!info) return {};
  FileRead read = readFrom(file.Get(), *info);
  // A read that failed did so in ReadFile, whose error is still the last one.
  if (read.status == FileRead::Status::kUnreadable) return NotRead();
  return read;
}

// Calls `visit(data)` for every entry of `folder` but "." and "..". False when the folder
// cannot be listed or not to its end.
template <typename Visit>
bool ForEachEntry(const std::filesystem::path& folder, Visit visit) {
  WIN32_FIND_DATAW entry{};
  const HANDLE search = FindFirstFileExW(codec::JoinPath(folder, L"*").c_str(), FindExInfoBasic,
                                         &entry, FindExSearchNameMatch, nullptr, 0);
  // The root folder of a drive has no "." and "..": when empty, nothing at all matches.
  if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    const std::wstring_view name = entry.cFileName;
    if (name != L"." && name != L"..") visit(entry);
  } while (FindNextFileW(search, &entry));
  const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(search);
  return complete;
}

// The kind of a folder entry from its find data, which describes a link itself, not its
// target. A reparse point counts as a link before anything else: a junction is a folder too.
FolderEntry::Kind KindOf(const WIN32_FIND_DATAW& entry) {
  const DWORD attributes = entry.dwFileAttributes;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return FolderEntry::Kind::kLink;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FolderEntry::Kind::kFolder;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return FolderEntry::Kind::kOther;
  return FolderEntry::Kind::kFile;
}

// A FILETIME (100-nanosecond ticks since 1601-01-01 UTC) as a time point of the system clock,
// whose epoch is 1970-01-01 UTC.
std::chrono::system_clock::time_point TimeOf(const FILETIME& at) {
  constexpr std::int64_t kTicksFrom1601To1970 = 116444736000000000;
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
  const auto ticks = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(at.dwHighDateTime) << 32) | at.dwLowDateTime);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          Ticks(ticks - kTicksFrom1601To1970)));
}

class SystemFile : public WritableFile {
 public:
  SystemFile(Handle handle, const BY_HANDLE_FILE_INFORMATION& info)
      : handle_(std::move(handle)), identity_(IdentityOf(info)) {}

  FileIdentity Identity() const override { return identity_; }

  std::optional<Bytes> ReadAll() override {
    if (!handle_.Valid()) return std::nullopt;
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = RegularFileInfo(handle_.Get());
    if (!info) return std::nullopt;
    FileRead read = ReadFrom(handle_.Get(), *info);
    if (!read.Read()) return std::nullopt;
    return std::move(read.bytes);
  }

  bool Holds(std::span<const std::uint8_t> expected) override {
    return handle_.Valid() && HoldsAt(expected, ReadAtOf(handle_.Get()));
  }

  bool Write(std::span<const std::uint8_t> bytes) override {
    return handle_.Valid() && WriteAll(handle_.Get(), bytes);
  }

  bool Rewind() override {
    return handle_.Valid() && SetFilePointerEx(handle_.Get(), {}, nullptr, FILE_BEGIN);
  }

  bool Flush() override { return handle_.Valid() && FlushFileBuffers(handle_.Get()); }

  bool Close() override { return handle_.Close(); }

 private:
  Handle handle_;
  FileIdentity identity_;
};

class SystemFileAccess : public FileAccess {
 public:
  FileRead ReadWholeFile(const std::filesystem::path& path) override {
    return ReadRegularFile(path, ReadFrom);
  }

  FileRead ReadFileStart(const std::filesystem::path& path, std::size_t maxBytes) override {
    return ReadRegularFile(path, [maxBytes](HANDLE handle, const BY_HANDLE_FILE_INFORMATION& info) {
      return ReadStartAt(SizeOf(info), IdentityOf(info), maxBytes, ReadAtOf(handle));
    });
  }

  bool Exists(const std::filesystem::path& path) override {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  FileRead ReadWholeFileNoFollow(const std::filesystem::path& path) override {
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, which is then refused as one.
    const Handle file = OpenFile(path, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT);
    if (!file.Valid()) return NotRead();
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = RegularFileInfo(file.Get());
    if (!info || (info->dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return {};
    FileRead read = ReadFrom(file.Get(), *info);
    if (read.status == FileRead::Status::kUnreadable) return NotRead();
    return read;
  }

  std::optional<std::vector<std::filesystem::path>> ListFolder(
      const std::filesystem::path& folder) override {
    std::vector<std::filesystem::path> names;
    if (!ForEachEntry(
            folder, [&](const WIN32_FIND_DATAW& entry) { names.emplace_back(entry.cFileName); })) {
      return std::nullopt;
    }
    return names;
  }

  std::optional<std::vector<FolderEntry>> ListEntries(
      const std::filesystem::path& folder) override {
    std::vector<FolderEntry> entries;
    if (!ForEachEntry(folder, [&](const WIN32_FIND_DATAW& entry) {
          entries.push_back(
              {entry.cFileName, KindOf(entry),
               (static_cast<std::uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow,
               TimeOf(entry.ftLastWriteTime)});
        })) {
      return std::nullopt;
    }
    return entries;
  }

  std::unique_ptr<WritableFile> OpenExisting(const std::filesystem::path& path) override {
    Handle file = OpenFile(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (!file.Valid()) return nullptr;
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = RegularFileInfo(file.Get());
    if (!info) return nullptr;
    return std::make_unique<SystemFile>(std::move(file), *info);
  }

  bool CreateNewFile(const std::filesystem::path& path,
                     std::span<const std::uint8_t> bytes) override {
    Handle file = OpenFile(path, GENERIC_WRITE, CREATE_NEW);
    if (!file.Valid()) return false;
    // Windows flushes no folder by itself: FlushFileBuffers of the new file is what it offers.
    const bool written = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
    const bool closed = file.Close();
    if (written && closed) return true;
    // A partial backup would look like a good one later; better none at all.
    DeleteFileW(path.c_str());
    return false;
  }
};

}  // namespace

FileAccess& SystemFiles() {
  static SystemFileAccess files;
  return files;
}

}  // namespace gamedata
