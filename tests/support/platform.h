#pragma once

// What the tests do differently on each system: platform_posix.cpp and platform_win32.cpp.

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A pipe with a file name, as a save chosen by mistake might be: opening it for reading would
// wait until some program writes to it. On POSIX a FIFO in `folder`; on Windows, where pipes
// live apart from folders, a named pipe under \\.\pipe\. Removed when the object goes.
class NamedPipe {
 public:
  explicit NamedPipe(const std::filesystem::path& folder);
  ~NamedPipe();
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  void* handle_ = nullptr;  // the server end on Windows
};

// True when this process may write files marked read-only: the super-user on POSIX; no one on
// Windows, where the read-only attribute binds administrators too (Wine run by the super-user
// does let it write).
bool MayWriteReadOnlyFiles();

// Runs `program` with `arguments`, its output discarded, and returns its exit code (-1 when it
// could not be started).
int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace testsupport
