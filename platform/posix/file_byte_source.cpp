/*
 * Opens a file read-only and reads exact byte ranges from it at given offsets with pread. The
 * constructor records the size once; Read loops until the whole span is filled, and fails rather
 * than return a short range.
 */
#include "platform/posix/file_byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "support/little_endian.h"

namespace tolva::platform {

FileByteSource::FileByteSource(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  // Anything but a regular file, such as a directory or a device, is closed, so IsOpen is false
  // and Size stays 0.
  if (fd_ >= 0 && (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode))) {
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ >= 0) size_ = static_cast<std::uint64_t>(status.st_size);
}

FileByteSource::~FileByteSource() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileByteSource::Read(std::uint64_t offset, std::span<std::uint8_t> out) const {
  if (fd_ < 0 || !support::FitsIn(size_, offset, out.size())) return false;
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got =
        ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;  // an error, or the file became shorter
    done += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace tolva::platform
