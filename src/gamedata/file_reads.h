#pragma once

// The reads that the file access of every system makes alike, given the system's own read at an
// offset: ReadAt(buffer, count, offset) returns how many bytes it read, 0 at the end of the
// file, or a negative number on an error. Reading at offsets, the handle's position does not
// matter. For file_access_posix.cpp and file_access_win32.cpp.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "gamedata/file_access.h"

namespace gamedata {

// A read that reached its end: the first `done` bytes of `bytes`, and the size to report.
inline FileRead ReadDone(Bytes bytes, std::size_t done, std::uint64_t size, FileIdentity identity) {
  bytes.resize(done);
  FileRead read;
  read.status = FileRead::Status::kRead;
  read.size = size;
  read.bytes = std::move(bytes);
  read.identity = identity;
  return read;
}

// The whole file, whose size was measured as `size`. The measured size only sizes the buffer:
// a file that grew since is read to its end, but never past kMaxFileBytes.
template <typename ReadAt>
FileRead ReadWholeAt(std::uint64_t size, FileIdentity identity, ReadAt readAt) {
  FileRead read;
  read.size = size;
  if (read.size > kMaxFileBytes) {
    read.status = FileRead::Status::kTooLarge;
    return read;
  }
  // One byte more than the size, so the end of an unchanged file shows without growing.
  Bytes bytes(static_cast<std::size_t>(read.size) + 1);
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() > kMaxFileBytes) {
        read.status = FileRead::Status::kTooLarge;
        read.size = bytes.size();
        return read;
      }
      bytes.resize(bytes.size() + (1 << 16));
    }
    const std::int64_t n = readAt(bytes.data() + done, bytes.size() - done, done);
    if (n < 0) return read;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return ReadDone(std::move(bytes), done, done, identity);
}

// The first `maxBytes` bytes of the file, all of it when it is shorter. As for a whole file, the
// measured size only sizes the buffer; the size given is the larger of it and what was read.
template <typename ReadAt>
FileRead ReadStartAt(std::uint64_t size, FileIdentity identity, std::size_t maxBytes,
                     ReadAt readAt) {
  FileRead read;
  // One byte more than a shorter file's size, so its end shows without growing.
  Bytes bytes(size < maxBytes ? static_cast<std::size_t>(size) + 1 : maxBytes);
  std::size_t done = 0;
  while (done < maxBytes) {
    if (done == bytes.size()) bytes.resize(std::min<std::size_t>(maxBytes, done + (1 << 16)));
    const std::int64_t n = readAt(bytes.data() + done, bytes.size() - done, done);
    if (n < 0) return read;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return ReadDone(std::move(bytes), done, std::max<std::uint64_t>(size, done), identity);
}

// True when the whole file is exactly `expected`, compared block by block.
template <typename ReadAt>
bool HoldsAt(std::span<const std::uint8_t> expected, ReadAt readAt) {
  std::uint8_t block[1 << 16];
  std::size_t done = 0;
  for (;;) {
    // One byte past the expected end is asked for too, so a longer file shows.
    const std::size_t want = std::min(sizeof block, expected.size() - done + 1);
    const std::int64_t n = readAt(block, want, done);
    if (n < 0) return false;
    if (n == 0) return done == expected.size();
    const auto count = static_cast<std::size_t>(n);
    if (count > expected.size() - done || std::memcmp(block, expected.data() + done, count) != 0) {
      return false;
    }
    done += count;
  }
}

}  // namespace gamedata
