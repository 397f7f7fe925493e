#include <windows.h>

#include <atomic>
#include <stdexcept>

#include "support/platform.h"

namespace testsupport {
namespace {

// Windows' rules for a command line that the C runtime splits back into the same arguments.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

std::wstring Wide(const std::string& utf8) {
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

}  // namespace

NamedPipe::NamedPipe(const std::filesystem::path&) {
  static std::atomic<int> count;
  path_ = L"\\\\.\\pipe\\editor-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
          std::to_wstring(count++);
  handle_ = CreateNamedPipeW(path_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 4096, 4096, 0,
                             nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("CreateNamedPipe failed");
}

NamedPipe::~NamedPipe() { CloseHandle(handle_); }

// Windows itself refuses everyone; Wine keeps the attribute as the Unix mode, which the
// super-user may ignore. Asking the system covers both.
bool MayWriteReadOnlyFiles() {
  wchar_t folder[MAX_PATH + 1];
  wchar_t probe[MAX_PATH + 1];
  if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"ro", 0, probe) == 0) {
    return false;
  }
  SetFileAttributesW(probe, FILE_ATTRIBUTE_READONLY);
  const HANDLE file =
      CreateFileW(probe, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const bool writable = file != INVALID_HANDLE_VALUE;
  if (writable) CloseHandle(file);
  SetFileAttributesW(probe, FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(probe);
  return writable;
}

int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  std::wstring commandLine = Quoted(program.wstring());
  for (const std::string& argument : arguments) commandLine += L" " + Quoted(Wide(argument));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &process)) {
    return -1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  const bool got = GetExitCodeProcess(process.hProcess, &code) != 0;
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return got ? static_cast<int>(code) : -1;
}

}  // namespace testsupport
