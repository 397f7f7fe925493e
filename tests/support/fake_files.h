#pragma once

// An in-memory FileAccess for tests. Files and folders live in a map keyed by path; any step
// can be told to fail, and hooks let a test change a file between two steps, as another
// program would. Counters record what was attempted so a test can check that nothing was
// written.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gamedata/file_access.h"

namespace testsupport {

using gamedata::Bytes;

class FakeFiles : public gamedata::FileAccess {
 public:
  // What to fail. Flags apply until the test clears them; counters count down per call.
  struct Faults {
    // ReadWholeFile and ReadFileStart give kUnreadable and a handle's ReadAll nullopt (Exists
    // stays).
    std::set<std::filesystem::path> unreadable;
    // ReadWholeFile, ReadWholeFileNoFollow and ReadFileStart give kLocked, as for a file another
    // program holds locked.
    std::set<std::filesystem::path> locked;
    // ReadWholeFile, ReadFileStart and ListEntries report these files as this many bytes:
    // ReadWholeFile gives kTooLarge above kMaxFileBytes.
    std::map<std::filesystem::path, std::uint64_t> reportedSizes;
    bool exists = false;                         // Exists always answers false
    bool list = false;                           // ListFolder and ListEntries always fail
    std::set<std::filesystem::path> unlistable;  // ListFolder and ListEntries fail for these
    bool open = false;                           // OpenExisting gives nullptr
    // The next `failingWrites` calls of Write fail, each after putting in `bytesBeforeFailure`
    // bytes (fewer when the call has fewer).
    int failingWrites = 0;
    std::size_t bytesBeforeFailure = 0;
    bool rewind = false;     // Rewind fails (the position stays)
    int failingFlushes = 0;  // the next calls of Flush report failure (the data stays)
    int failingCloses = 0;   // the next calls of Close report failure (the data stays)
    bool createNew = false;  // CreateNewFile fails and creates nothing
  };

  // Counts of calls, for checking what an operation attempted.
  struct Calls {
    // ReadWholeFile, ReadWholeFileNoFollow, ReadFileStart and a handle's ReadAll and Holds.
    int reads = 0;
    // Bytes given by ReadWholeFile, ReadWholeFileNoFollow, ReadFileStart and a handle's ReadAll
    // and Holds.
    std::uint64_t bytesRead = 0;
    int opens = 0;
    int writes = 0;
    int rewinds = 0;
    int flushes = 0;
    int closes = 0;
    int creates = 0;
  };

  Faults faults;
  Calls calls;
  // Run at the start of every read (ReadWholeFile, ReadWholeFileNoFollow, ReadFileStart, a
  // handle's ReadAll and Holds), with the path: to
  // change the file behind the editor's back, or to make the n-th read fail.
  std::function<void(const std::filesystem::path&)> beforeRead;
  // Run after CreateNewFile has made a file, with its path.
  std::function<void(const std::filesystem::path&)> afterCreate;

  // Puts `bytes` into the file at `path` as a program writing it in place would: an existing
  // file keeps its identity. Creates the file (and its parent folders) when there is none.
  void Put(const std::filesystem::path& path, Bytes bytes);
  // Puts a new file at `path` in place of any there, as a program that saves through a
  // temporary file and renames it would: it has a new identity, and handles opened on the old
  // file keep writing into that one.
  void Replace(const std::filesystem::path& path, Bytes bytes);
  // Puts an empty folder (and its parents) in place.
  void PutFolder(const std::filesystem::path& path);
  // Puts a symbolic link to `target` at `path`: reading it or opening it reaches the file at
  // `target` (nothing when there is none), except through ReadWholeFileNoFollow.
  void PutLink(const std::filesystem::path& path, const std::filesystem::path& target);
  // Puts a pipe (or device) at `path`: it exists and is listed, but nothing reads or opens it.
  void PutPipe(const std::filesystem::path& path);
  // Sets the modification time of the file at `path`; files start at the epoch of the clock.
  void SetModified(const std::filesystem::path& path, std::chrono::system_clock::time_point when);
  void Remove(const std::filesystem::path& path);
  // The content of a file; nullopt for a folder or nothing.
  std::optional<Bytes> Content(const std::filesystem::path& path) const;
  // Paths of the files created by CreateNewFile, in order.
  const std::vector<std::filesystem::path>& Created() const { return created_; }

  gamedata::FileRead ReadWholeFile(const std::filesystem::path& path) override;
  gamedata::FileRead ReadFileStart(const std::filesystem::path& path,
                                   std::size_t maxBytes) override;
  gamedata::FileRead ReadWholeFileNoFollow(const std::filesystem::path& path) override;
  std::optional<std::vector<gamedata::FolderEntry>> ListEntries(
      const std::filesystem::path& folder) override;
  bool Exists(const std::filesystem::path& path) override;
  std::optional<std::vector<std::filesystem::path>> ListFolder(
      const std::filesystem::path& folder) override;
  std::unique_ptr<gamedata::WritableFile> OpenExisting(const std::filesystem::path& path) override;
  [[nodiscard]] bool CreateNewFile(const std::filesystem::path& path,
                                   std::span<const std::uint8_t> bytes) override;

 private:
  struct Node {
    Bytes bytes;
    std::uint64_t id = 0;
    std::chrono::system_clock::time_point modified;
  };
  class File;
  static std::string Key(const std::filesystem::path& path);
  // True when any entry is at `key`.
  bool Taken(const std::string& key) const;
  // The file at `path`, through a link there; null when there is none.
  std::shared_ptr<Node> Find(const std::filesystem::path& path, bool followLink) const;
  // What ReadWholeFile, ReadWholeFileNoFollow (startBytes nullopt) and ReadFileStart read.
  gamedata::FileRead Read(const std::filesystem::path& path, bool followLink,
                          std::optional<std::size_t> startBytes);
  // The keys of every entry whose parent folder is `key`, with their last path component.
  template <typename Visit>
  void ForEachChild(const std::string& key, Visit visit) const;
  void AddFolders(const std::filesystem::path& path);
  std::shared_ptr<Node> NewNode(Bytes bytes);

  std::map<std::string, std::shared_ptr<Node>> files_;
  std::set<std::string> folders_;
  std::map<std::string, std::filesystem::path> links_;  // key -> target
  std::set<std::string> pipes_;
  std::vector<std::filesystem::path> created_;
  std::uint64_t nextId_ = 1;
};

}  // namespace testsupport
