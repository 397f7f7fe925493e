#include "support/fake_files.h"

#include <algorithm>
#include <string_view>

#include "codec/path_text.h"

namespace testsupport {

// A handle holds the file it opened, not its path: writes go straight into that file, so a
// test sees every byte as it lands, and a file put at the path later is not touched.
class FakeFiles::File : public gamedata::WritableFile {
 public:
  File(FakeFiles& owner, std::filesystem::path path, std::shared_ptr<Node> node)
      : owner_(owner), path_(std::move(path)), node_(std::move(node)) {}

  gamedata::FileIdentity Identity() const override { return {1, node_->id}; }

  std::optional<Bytes> ReadAll() override {
    ++owner_.calls.reads;
    if (owner_.beforeRead) owner_.beforeRead(path_);
    if (closed_ || owner_.faults.unreadable.contains(path_)) return std::nullopt;
    owner_.calls.bytesRead += node_->bytes.size();
    return node_->bytes;
  }

  bool Holds(std::span<const std::uint8_t> expected) override {
    const std::optional<Bytes> content = ReadAll();
    return content &&
           std::equal(content->begin(), content->end(), expected.begin(), expected.end());
  }

  bool Write(std::span<const std::uint8_t> bytes) override {
    ++owner_.calls.writes;
    if (closed_) return false;
    std::size_t count = bytes.size();
    const bool fail = owner_.faults.failingWrites > 0;
    if (fail) {
      --owner_.faults.failingWrites;
      count = std::min(count, owner_.faults.bytesBeforeFailure);
    }
    Bytes& content = node_->bytes;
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

  bool Flush() override {
    ++owner_.calls.flushes;
    if (closed_) return false;
    return !CountDown(owner_.faults.failingFlushes);
  }

  bool Close() override {
    ++owner_.calls.closes;
    if (closed_) return false;
    closed_ = true;
    return !CountDown(owner_.faults.failingCloses);
  }

 private:
  static bool CountDown(int& count) {
    if (count == 0) return false;
    --count;
    return true;
  }

  FakeFiles& owner_;
  std::filesystem::path path_;
  std::shared_ptr<Node> node_;
  std::size_t position_ = 0;
  bool closed_ = false;
};

std::string FakeFiles::Key(const std::filesystem::path& path) {
  // The generic form ("/" between names on every system, UTF-8 text), made normal here and not
  // by lexically_normal: on Windows that joins the names with path's operator/=, which drops a
  // name without a word when memory runs out at the wrong moment, and a test that runs out of
  // memory on purpose would then find its file under another key.
  const std::u8string generic = path.generic_u8string();
  const std::string_view text(reinterpret_cast<const char*>(generic.data()), generic.size());
  const bool rooted = text.starts_with('/');
  std::vector<std::string_view> names;
  for (std::size_t begin = 0; begin <= text.size();) {
    const std::size_t end = std::min(text.find('/', begin), text.size());
    const std::string_view name = text.substr(begin, end - begin);
    begin = end + 1;
    if (name.empty() || name == ".") continue;
    if (name == ".." && !names.empty() && names.back() != "..") {
      names.pop_back();
    } else if (name != ".." || !rooted) {
      names.push_back(name);
    }
  }
  std::string key = rooted ? "/" : "";
  for (const std::string_view name : names) {
    if (!key.empty() && key.back() != '/') key += '/';
    key += name;
  }
  return key.empty() ? "." : key;
}

void FakeFiles::AddFolders(const std::filesystem::path& path) {
  const std::string key = Key(path);
  for (std::size_t cut = key.rfind('/'); cut != std::string::npos && cut > 0;
       cut = key.rfind('/', cut - 1)) {
    folders_.insert(key.substr(0, cut));
  }
  if (key.starts_with('/')) folders_.insert("/");
  if (path.is_relative()) folders_.insert(".");
}

std::shared_ptr<FakeFiles::Node> FakeFiles::NewNode(Bytes bytes) {
  return std::make_shared<Node>(Node{std::move(bytes), nextId_++, {}});
}

void FakeFiles::Put(const std::filesystem::path& path, Bytes bytes) {
  std::shared_ptr<Node>& node = files_[Key(path)];
  if (node) {
    node->bytes = std::move(bytes);
  } else {
    node = NewNode(std::move(bytes));
  }
  AddFolders(path);
}

void FakeFiles::Replace(const std::filesystem::path& path, Bytes bytes) {
  files_[Key(path)] = NewNode(std::move(bytes));
  AddFolders(path);
}

void FakeFiles::PutFolder(const std::filesystem::path& path) {
  folders_.insert(Key(path));
  AddFolders(path);
}

void FakeFiles::PutLink(const std::filesystem::path& path, const std::filesystem::path& target) {
  links_[Key(path)] = target;
  AddFolders(path);
}

void FakeFiles::PutPipe(const std::filesystem::path& path) {
  pipes_.insert(Key(path));
  AddFolders(path);
}

void FakeFiles::SetModified(const std::filesystem::path& path,
                            std::chrono::system_clock::time_point when) {
  files_.at(Key(path))->modified = when;
}

void FakeFiles::Remove(const std::filesystem::path& path) {
  files_.erase(Key(path));
  folders_.erase(Key(path));
  links_.erase(Key(path));
  pipes_.erase(Key(path));
}

std::optional<Bytes> FakeFiles::Content(const std::filesystem::path& path) const {
  const auto it = files_.find(Key(path));
  if (it == files_.end()) return std::nullopt;
  return it->second->bytes;
}

std::shared_ptr<FakeFiles::Node> FakeFiles::Find(const std::filesystem::path& path,
                                                 bool followLink) const {
  std::string key = Key(path);
  if (const auto link = links_.find(key); link != links_.end()) {
    if (!followLink) return nullptr;
    key = Key(link->second);
  }
  const auto it = files_.find(key);
  return it == files_.end() ? nullptr : it->second;
}

gamedata::FileRead FakeFiles::Read(const std::filesystem::path& path, bool followLink,
                                   std::optional<std::size_t> startBytes) {
  ++calls.reads;
  if (beforeRead) beforeRead(path);
  gamedata::FileRead read;
  const std::shared_ptr<Node> node = Find(path, followLink);
  if (faults.unreadable.contains(path) || !node) return read;
  if (faults.locked.contains(path)) {
    read.status = gamedata::FileRead::Status::kLocked;
    return read;
  }
  const Bytes& content = node->bytes;
  read.size = content.size();
  if (const auto size = faults.reportedSizes.find(path); size != faults.reportedSizes.end()) {
    read.size = size->second;
  }
  if (!startBytes && read.size > gamedata::kMaxFileBytes) {
    read.status = gamedata::FileRead::Status::kTooLarge;
    return read;
  }
  read.status = gamedata::FileRead::Status::kRead;
  const std::size_t count = std::min(content.size(), startBytes.value_or(content.size()));
  read.bytes.assign(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(count));
  read.identity = {1, node->id};
  calls.bytesRead += read.bytes.size();
  return read;
}

gamedata::FileRead FakeFiles::ReadWholeFile(const std::filesystem::path& path) {
  return Read(path, true, std::nullopt);
}

gamedata::FileRead FakeFiles::ReadFileStart(const std::filesystem::path& path,
                                            std::size_t maxBytes) {
  return Read(path, true, maxBytes);
}

gamedata::FileRead FakeFiles::ReadWholeFileNoFollow(const std::filesystem::path& path) {
  return Read(path, false, std::nullopt);
}

bool FakeFiles::Taken(const std::string& key) const {
  return files_.contains(key) || folders_.contains(key) || links_.contains(key) ||
         pipes_.contains(key);
}

bool FakeFiles::Exists(const std::filesystem::path& path) {
  return !faults.exists && Taken(Key(path));
}

template <typename Visit>
void FakeFiles::ForEachChild(const std::string& key, Visit visit) const {
  const auto visitChild = [&](const std::string& entry) {
    const std::filesystem::path path = codec::PathFromUtf8(entry);
    if (Key(path.parent_path()) == key && entry != key) visit(entry, path.filename());
  };
  for (const auto& [entry, node] : files_) visitChild(entry);
  for (const std::string& entry : folders_) visitChild(entry);
  for (const auto& [entry, target] : links_) visitChild(entry);
  for (const std::string& entry : pipes_) visitChild(entry);
}

std::optional<std::vector<std::filesystem::path>> FakeFiles::ListFolder(
    const std::filesystem::path& folder) {
  const std::string key = Key(folder);
  if (faults.list || faults.unlistable.contains(folder) || !folders_.contains(key)) {
    return std::nullopt;
  }
  std::vector<std::filesystem::path> names;
  ForEachChild(
      key, [&](const std::string&, const std::filesystem::path& name) { names.push_back(name); });
  return names;
}

std::optional<std::vector<gamedata::FolderEntry>> FakeFiles::ListEntries(
    const std::filesystem::path& folder) {
  const std::string key = Key(folder);
  if (faults.list || faults.unlistable.contains(folder) || !folders_.contains(key)) {
    return std::nullopt;
  }
  using Kind = gamedata::FolderEntry::Kind;
  std::vector<gamedata::FolderEntry> entries;
  ForEachChild(key, [&](const std::string& entry, const std::filesystem::path& name) {
    gamedata::FolderEntry listed;
    listed.name = name;
    if (const auto file = files_.find(entry); file != files_.end()) {
      listed.kind = Kind::kFile;
      listed.size = file->second->bytes.size();
      const auto size = faults.reportedSizes.find(folder / name);
      if (size != faults.reportedSizes.end()) listed.size = size->second;
      listed.modified = file->second->modified;
    } else if (folders_.contains(entry)) {
      listed.kind = Kind::kFolder;
    } else if (links_.contains(entry)) {
      listed.kind = Kind::kLink;
    }
    entries.push_back(std::move(listed));
  });
  return entries;
}

std::unique_ptr<gamedata::WritableFile> FakeFiles::OpenExisting(const std::filesystem::path& path) {
  ++calls.opens;
  std::shared_ptr<Node> node = Find(path, true);
  if (faults.open || !node) return nullptr;
  return std::make_unique<File>(*this, path, std::move(node));
}

bool FakeFiles::CreateNewFile(const std::filesystem::path& path,
                              std::span<const std::uint8_t> bytes) {
  ++calls.creates;
  if (faults.createNew || Taken(Key(path))) return false;
  Put(path, Bytes(bytes.begin(), bytes.end()));
  created_.push_back(path);
  if (afterCreate) afterCreate(path);
  return true;
}

}  // namespace testsupport
