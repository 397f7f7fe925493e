#pragma once

// An in-memory FileAccess for tests. Files and folders live in a map keyed by path; any step
// can be told to fail, and hooks let a test change a file between two steps, as another
// program would. Counters record what was attempted so a test can check that nothing was
// written.

#include <cstddef>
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
    std::set<std::filesystem::path> unreadable;  // ReadWholeFile gives nullopt (Exists stays)
    bool exists = false;                         // Exists always answers false
    bool list = false;                           // ListFolder always answers empty
    bool open = false;                           // OpenExisting gives nullptr
    // The next `failingWrites` calls of Write fail, each after putting in `bytesBeforeFailure`
    // bytes (fewer when the call has fewer).
    int failingWrites = 0;
    std::size_t bytesBeforeFailure = 0;
    bool rewind = false;  // Rewind fails (the position stays)
    // The next `failingCloses` calls of Close report failure (the data stays written).
    int failingCloses = 0;
    bool createNew = false;  // CreateNewFile fails and creates nothing
  };

  // Counts of calls, for checking what an operation attempted.
  struct Calls {
    int reads = 0;
    int opens = 0;
    int writes = 0;
    int rewinds = 0;
    int closes = 0;
    int creates = 0;
  };

  Faults faults;
  Calls calls;
  // Run at the start of every ReadWholeFile, with its path: to change the file behind the
  // editor's back, or to make the n-th read fail.
  std::function<void(const std::filesystem::path&)> beforeRead;

  // Puts a file (and its parent folders) in place, replacing any file of that name.
  void Put(const std::filesystem::path& path, Bytes bytes);
  // Puts an empty folder (and its parents) in place.
  void PutFolder(const std::filesystem::path& path);
  void Remove(const std::filesystem::path& path);
  // The content of a file; nullopt for a folder or nothing.
  std::optional<Bytes> Content(const std::filesystem::path& path) const;
  // Paths of the files created by CreateNewFile, in order.
  const std::vector<std::filesystem::path>& Created() const { return created_; }

  std::optional<Bytes> ReadWholeFile(const std::filesystem::path& path) override;
  bool Exists(const std::filesystem::path& path) override;
  std::vector<std::string> ListFolder(const std::filesystem::path& folder) override;
  std::unique_ptr<gamedata::WritableFile> OpenExisting(const std::filesystem::path& path) override;
  [[nodiscard]] bool CreateNewFile(const std::filesystem::path& path,
                                   std::span<const std::uint8_t> bytes) override;

 private:
  class File;
  static std::string Key(const std::filesystem::path& path);
  void AddFolders(const std::filesystem::path& path);

  std::map<std::string, Bytes> files_;
  std::set<std::string> folders_;
  std::vector<std::filesystem::path> created_;
};

}  // namespace testsupport
