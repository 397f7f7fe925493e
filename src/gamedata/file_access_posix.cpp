#include "gamedata/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "codec/path_text.h"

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

bool IsRegularFile(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

class SystemFile : public WritableFile {
 public:
  explicit SystemFile(int fd) : fd_(fd) {}
  ~SystemFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  SystemFile(const SystemFile&) = delete;
  SystemFile& operator=(const SystemFile&) = delete;

  bool Write(std::span<const std::uint8_t> bytes) override {
    return fd_ >= 0 && WriteAll(fd_, bytes);
  }

  bool Rewind() override { return fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) == 0; }

  bool Close() override {
    if (fd_ < 0) return false;
    const bool synced = ::fsync(fd_) == 0;
    // The descriptor is gone after close even when it reports an error, so it is never retried.
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return synced && closed;
  }

 private:
  int fd_;
};

class SystemFileAccess : public FileAccess {
 public:
  std::optional<Bytes> ReadWholeFile(const std::filesystem::path& path) override {
    const int fd = Retry([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
    if (fd < 0) return std::nullopt;
    std::optional<Bytes> bytes;
    if (IsRegularFile(fd)) bytes = ReadAll(fd);
    ::close(fd);
    return bytes;
  }

  bool Exists(const std::filesystem::path& path) override {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
  }

  std::vector<std::string> ListFolder(const std::filesystem::path& folder) override {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      names.push_back(codec::PathToUtf8(it->path().filename()));
    }
    return names;
  }

  std::unique_ptr<WritableFile> OpenExisting(const std::filesystem::path& path) override {
    // No O_CREAT and no O_TRUNC: the file must exist and keeps its content until written.
    const int fd = Retry([&] { return ::open(path.c_str(), O_RDWR | O_CLOEXEC); });
    if (fd < 0) return nullptr;
    if (!IsRegularFile(fd)) {
      ::close(fd);
      return nullptr;
    }
    return std::make_unique<SystemFile>(fd);
  }

  bool CreateNewFile(const std::filesystem::path& path,
                     std::span<const std::uint8_t> bytes) override {
    const int fd =
        Retry([&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    // A partial backup would look like a good one later; better none at all.
    ::unlink(path.c_str());
    return false;
  }

 private:
  static std::optional<Bytes> ReadAll(int fd) {
    Bytes bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
      bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    std::uint8_t buffer[1 << 16];
    for (;;) {
      const ssize_t n = Retry([&] { return ::read(fd, buffer, sizeof buffer); });
      if (n < 0) return std::nullopt;
      if (n == 0) return bytes;
      bytes.insert(bytes.end(), buffer, buffer + n);
    }
  }
};

}  // namespace

FileAccess& SystemFiles() {
  static SystemFileAccess files;
  return files;
}

}  // namespace gamedata
