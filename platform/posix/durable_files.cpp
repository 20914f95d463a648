/*
 * POSIX file helpers: WriteNewFile creates a file that must not exist, forces its bytes to disk
 * and removes it again on any failure; PutInPlace renames a file over its target; ReadWholeFile
 * reads a file up to a byte limit. Failures put the strerror text in `error`.
 */
#include "platform/durable_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tolva::platform {

namespace {

// Reads errno at once, so it must be called right after the failing call.
bool Failed(std::string& error) {
  error = std::strerror(errno);
  return false;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    // An interrupted write is retried; a write of zero bytes counts as failure, so the loop cannot
    // spin.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool WriteNewFile(const std::string& path, std::string_view text, std::string& error) {
  // O_EXCL makes the open fail when the file exists, so an existing file is never overwritten; the
  // 0666 mode is reduced by the umask.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Failed(error);
  // A full disk may only show at fsync or close: each of them is checked.
  bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  if (!written) Failed(error);
  // A close error is recorded only when nothing failed before, so the first error is the one
  // reported.
  if (::close(fd) != 0 && written) written = Failed(error);
  if (written) return true;
  ::unlink(path.c_str());
  return false;
}

bool PutInPlace(const std::string& from, const std::string& to, std::string& error) {
  // rename replaces the target in one step when both names are on the same file system.
  if (std::rename(from.c_str(), to.c_str()) != 0) return Failed(error);
  return true;
}

bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& text,
                   std::string& error) {
  // Success is judged by `error` being empty at the end, so it is cleared first.
  error.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failed(error);
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      Failed(error);
      break;
    }
    if (got == 0) break;
    // The limit is checked before appending: with a limit of 10 and a 12-byte file, the first read
    // brings 12 bytes, the error is set and `text` stays empty.
    if (text.size() + static_cast<std::size_t>(got) > limit) {
      error = "larger than " + std::to_string(limit) + " bytes";
      break;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  // A file of exactly `limit` bytes passes.
  return error.empty();
}

bool RemoveFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat facts {};
  // stat follows symbolic links, so a link to a folder counts as a folder.
  return ::stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

bool Exists(const std::string& path) {
  struct stat facts {};
  return ::stat(path.c_str(), &facts) == 0;
}

}  // namespace tolva::platform
