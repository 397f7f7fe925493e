#include "support/fake_files.h"

#include <algorithm>

#include "codec/path_text.h"

namespace testsupport {

// Writes go straight into the map entry, so a test sees every byte as it lands.
class FakeFiles::File : public gamedata::WritableFile {
 public:
  File(FakeFiles& owner, std::string key) : owner_(owner), key_(std::move(key)) {}

  bool Write(std::span<const std::uint8_t> bytes) override {
    ++owner_.calls.writes;
    auto it = owner_.files_.find(key_);
    if (closed_ || it == owner_.files_.end()) return false;
    std::size_t count = bytes.size();
    const bool fail = owner_.faults.failingWrites > 0;
    if (fail) {
      --owner_.faults.failingWrites;
      count = std::min(count, owner_.faults.bytesBeforeFailure);
    }
    Bytes& content = it->second;
    if (content.size() < position_ + count) content.resize(position_ + count);
    std::copy_n(bytes.begin(), count, content.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ += count;
    return !fail;
  }

  bool Rewind() override {
    ++owner_.calls.rewinds;
    if (closed_ || owner_.faults.rewind) return false;
    position_ = 0;
    return true;
  }

  bool Close() override {
    ++owner_.calls.closes;
    if (closed_) return false;
    closed_ = true;
    if (owner_.faults.failingCloses == 0) return true;
    --owner_.faults.failingCloses;
    return false;
  }

 private:
  FakeFiles& owner_;
  std::string key_;
  std::size_t position_ = 0;
  bool closed_ = false;
};

std::string FakeFiles::Key(const std::filesystem::path& path) {
  // The generic form: "/" between names on every system, UTF-8 text.
  const std::u8string generic = path.lexically_normal().generic_u8string();
  std::string key(generic.begin(), generic.end());
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key.empty() ? "." : key;
}

void FakeFiles::AddFolders(const std::filesystem::path& path) {
  for (std::filesystem::path folder = path.lexically_normal().parent_path(); !folder.empty();
       folder = folder.parent_path()) {
    folders_.insert(Key(folder));
    if (folder == folder.parent_path()) break;
  }
  if (path.is_relative()) folders_.insert(".");
}

void FakeFiles::Put(const std::filesystem::path& path, Bytes bytes) {
  files_[Key(path)] = std::move(bytes);
  AddFolders(path);
}

void FakeFiles::PutFolder(const std::filesystem::path& path) {
  folders_.insert(Key(path));
  AddFolders(path);
}

void FakeFiles::Remove(const std::filesystem::path& path) {
  files_.erase(Key(path));
  folders_.erase(Key(path));
}

std::optional<Bytes> FakeFiles::Content(const std::filesystem::path& path) const {
  const auto it = files_.find(Key(path));
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

std::optional<Bytes> FakeFiles::ReadWholeFile(const std::filesystem::path& path) {
  ++calls.reads;
  if (beforeRead) beforeRead(path);
  if (faults.unreadable.contains(path)) return std::nullopt;
  return Content(path);
}

bool FakeFiles::Exists(const std::filesystem::path& path) {
  if (faults.exists) return false;
  const std::string key = Key(path);
  return files_.contains(key) || folders_.contains(key);
}

std::vector<std::string> FakeFiles::ListFolder(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  const std::string key = Key(folder);
  if (faults.list || !folders_.contains(key)) return names;
  const auto addChild = [&](const std::string& entry) {
    const std::filesystem::path path = codec::PathFromUtf8(entry);
    if (Key(path.parent_path()) == key && entry != key) {
      names.push_back(codec::PathToUtf8(path.filename()));
    }
  };
  for (const auto& [entry, bytes] : files_) addChild(entry);
  for (const std::string& entry : folders_) addChild(entry);
  return names;
}

std::unique_ptr<gamedata::WritableFile> FakeFiles::OpenExisting(const std::filesystem::path& path) {
  ++calls.opens;
  const std::string key = Key(path);
  if (faults.open || !files_.contains(key)) return nullptr;
  return std::make_unique<File>(*this, key);
}

bool FakeFiles::CreateNewFile(const std::filesystem::path& path,
                              std::span<const std::uint8_t> bytes) {
  ++calls.creates;
  const std::string key = Key(path);
  if (faults.createNew || files_.contains(key) || folders_.contains(key)) return false;
  Put(path, Bytes(bytes.begin(), bytes.end()));
  created_.push_back(path);
  return true;
}

}  // namespace testsupport
