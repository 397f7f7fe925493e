// The file access of the Windows program: wide-character paths throughout, so that any name
// the player's folders have works whatever the ANSI code page.

#include <windows.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "codec/path_text.h"
#include "gamedata/file_access.h"

namespace gamedata {
namespace {

// Sharing everything: the game, an editor or a virus scanner may hold the save open, and the
// editor must neither fail because of them nor lock them out.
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

Handle OpenFile(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  return Handle(CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool IsRegularFile(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool WriteAll(HANDLE handle, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

std::optional<Bytes> ReadAll(HANDLE handle) {
  Bytes bytes;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(handle, &size) && size.QuadPart > 0) {
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  }
  std::uint8_t buffer[1 << 16];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(handle, buffer, sizeof buffer, &read, nullptr)) return std::nullopt;
    if (read == 0) return bytes;
    bytes.insert(bytes.end(), buffer, buffer + read);
  }
}

class SystemFile : public WritableFile {
 public:
  explicit SystemFile(Handle handle) : handle_(std::move(handle)) {}

  bool Write(std::span<const std::uint8_t> bytes) override {
    return handle_.Valid() && WriteAll(handle_.Get(), bytes);
  }

  bool Rewind() override {
    LARGE_INTEGER start{};
    return handle_.Valid() && SetFilePointerEx(handle_.Get(), start, nullptr, FILE_BEGIN);
  }

  bool Close() override {
    if (!handle_.Valid()) return false;
    const bool flushed = FlushFileBuffers(handle_.Get()) != 0;
    return handle_.Close() && flushed;
  }

 private:
  Handle handle_;
};

class SystemFileAccess : public FileAccess {
 public:
  std::optional<Bytes> ReadWholeFile(const std::filesystem::path& path) override {
    const Handle file = OpenFile(path, GENERIC_READ, OPEN_EXISTING);
    if (!file.Valid() || !IsRegularFile(file.Get())) return std::nullopt;
    return ReadAll(file.Get());
  }

  bool Exists(const std::filesystem::path& path) override {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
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
    // OPEN_EXISTING: never created, never truncated.
    Handle file = OpenFile(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (!file.Valid() || !IsRegularFile(file.Get())) return nullptr;
    return std::make_unique<SystemFile>(std::move(file));
  }

  bool CreateNewFile(const std::filesystem::path& path,
                     std::span<const std::uint8_t> bytes) override {
    Handle file = OpenFile(path, GENERIC_WRITE, CREATE_NEW);
    if (!file.Valid()) return false;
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
