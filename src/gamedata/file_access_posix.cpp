#include "gamedata/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "gamedata/file_reads.h"

namespace gamedata {
namespace {

// Retries the calls a signal may interrupt.
template <typename Call>
auto Retry(Call call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = Retry([&] { return ::write(fd, bytes.data() + done, bytes.size() - done); });
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<struct stat> RegularFileInfo(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return info;
}

FileIdentity IdentityOf(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

// pread, retried when a signal interrupts it.
auto ReadAtOf(int fd) {
  return [fd](std::uint8_t* buffer, std::size_t count, std::size_t offset) -> std::int64_t {
    return Retry([&] { return ::pread(fd, buffer, count, static_cast<off_t>(offset)); });
  };
}

FileRead ReadFrom(int fd, const struct stat& info) {
  return ReadWholeAt(static_cast<std::uint64_t>(info.st_size), IdentityOf(info), ReadAtOf(fd));
}

// Makes the entries of the folder holding `path` reach the disk: a new file is only safe from a
// crash once its name is. A file system that cannot flush a folder (EINVAL) offers nothing more.
bool FlushFolderOf(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  const int fd = Retry([&] {
    return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  });
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return flushed;
}

// What `readFrom(fd, info)` reads of the regular file at `path`, opened with `flags` besides
// the read-only ones; kUnreadable for anything else.
template <typename ReadFromFile>
FileRead ReadRegularFile(const std::filesystem::path& path, int flags, ReadFromFile readFrom) {
  // O_NONBLOCK: a pipe named like a save must not block the editor until someone writes.
  const int fd =
      Retry([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags); });
  if (fd < 0) return {};
  FileRead read;
  if (const std::optional<struct stat> info = RegularFileInfo(fd)) read = readFrom(fd, *info);
  ::close(fd);
  return read;
}

// Calls `visit(dir, entry)` for every entry of `folder` but "." and "..". False when the
// folder cannot be opened or not be read to its end.
template <typename Visit>
bool ForEachEntry(const std::filesystem::path& folder, Visit visit) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      visit(dir, *entry);
    }
    // What the visit did must not look like a failed readdir.
    errno = 0;
  }
  const bool complete = errno == 0;
  ::closedir(dir);
  return complete;
}

FolderEntry::Kind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FolderEntry::Kind::kFile;
  if (S_ISDIR(mode)) return FolderEntry::Kind::kFolder;
  if (S_ISLNK(mode)) return FolderEntry::Kind::kLink;
  return FolderEntry::Kind::kOther;
}

std::chrono::system_clock::time_point TimeOf(const struct timespec& at) {
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(at.tv_sec) + std::chrono::nanoseconds(at.tv_nsec)));
}

class SystemFile : public WritableFile {
 public:
  SystemFile(int fd, const struct stat& info) : fd_(fd), identity_(IdentityOf(info)) {}
  ~SystemFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  SystemFile(const SystemFile&) = delete;
  SystemFile& operator=(const SystemFile&) = delete;

  FileIdentity Identity() const override { return identity_; }

  std::optional<Bytes> ReadAll() override {
    if (fd_ < 0) return std::nullopt;
    const std::optional<struct stat> info = RegularFileInfo(fd_);
    if (!info) return std::nullopt;
    FileRead read = ReadFrom(fd_, *info);
    if (!read.Read()) return std::nullopt;
    return std::move(read.bytes);
  }

  bool Holds(std::span<const std::uint8_t> expected) override {
    return fd_ >= 0 && HoldsAt(expected, ReadAtOf(fd_));
  }

  bool Write(std::span<const std::uint8_t> bytes) override {
    return fd_ >= 0 && WriteAll(fd_, bytes);
  }

  bool Rewind() override { return fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) == 0; }

  bool Flush() override { return fd_ >= 0 && ::fsync(fd_) == 0; }

  bool Close() override {
    if (fd_ < 0) return false;
    // The descriptor is gone after close even when it reports an error, so it is never retried.
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return closed;
  }

 private:
  int fd_;
  FileIdentity identity_;
};

class SystemFileAccess : public FileAccess {
 public:
  FileRead ReadWholeFile(const std::filesystem::path& path) override {
    return ReadRegularFile(path, 0, ReadFrom);
  }

  FileRead ReadWholeFileNoFollow(const std::filesystem::path& path) override {
    return ReadRegularFile(path, O_NOFOLLOW, ReadFrom);
  }

  FileRead ReadFileStart(const std::filesystem::path& path, std::size_t maxBytes) override {
    return ReadRegularFile(path, 0, [maxBytes](int fd, const struct stat& info) {
      return ReadStartAt(static_cast<std::uint64_t>(info.st_size), IdentityOf(info), maxBytes,
                         ReadAtOf(fd));
    });
  }

  bool Exists(const std::filesystem::path& path) override {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
  }

  std::optional<std::vector<std::filesystem::path>> ListFolder(
      const std::filesystem::path& folder) override {
    std::vector<std::filesystem::path> names;
    if (!ForEachEntry(folder,
                      [&](DIR*, const dirent& entry) { names.emplace_back(entry.d_name); })) {
      return std::nullopt;
    }
    return names;
  }

  std::optional<std::vector<FolderEntry>> ListEntries(
      const std::filesystem::path& folder) override {
    std::vector<FolderEntry> entries;
    const bool complete = ForEachEntry(folder, [&](DIR* dir, const dirent& entry) {
      struct stat info {};
      // Relative to the open folder and without following a link: the entry itself, never
      // what a link leads to.
      if (::fstatat(::dirfd(dir), entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return;
      entries.push_back({entry.d_name, KindOf(info.st_mode),
                         static_cast<std::uint64_t>(info.st_size), TimeOf(info.st_mtim)});
    });
    if (!complete) return std::nullopt;
    return entries;
  }

  std::unique_ptr<WritableFile> OpenExisting(const std::filesystem::path& path) override {
    // No O_CREAT and no O_TRUNC: the file must exist and keeps its content until written.
    // O_NONBLOCK keeps a pipe from blocking the open; it is refused as not regular below.
    const int fd = Retry([&] { return ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK); });
    if (fd < 0) return nullptr;
    const std::optional<struct stat> info = RegularFileInfo(fd);
    if (!info) {
      ::close(fd);
      return nullptr;
    }
    return std::make_unique<SystemFile>(fd, *info);
  }

  bool CreateNewFile(const std::filesystem::path& path,
                     std::span<const std::uint8_t> bytes) override {
    const int fd =
        Retry([&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (written && closed && FlushFolderOf(path)) return true;
    // A partial backup would look like a good one later, and one that a crash could lose would
    // let a write go ahead without one; better none at all.
    ::unlink(path.c_str());
    return false;
  }
};

}  // namespace

FileAccess& SystemFiles() {
  static SystemFileAccess files;
  return files;
}

}  // namespace gamedata
