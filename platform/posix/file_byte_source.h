#pragma once

// A file read piece by piece at offsets (pread), for finding a few bytes in a
// large executable without loading it whole.

#include <string>

#include "support/byte_source.h"

namespace tolva::platform {

class FileByteSource final : public support::ByteSource {
 public:
  explicit FileByteSource(const std::string& path);
  ~FileByteSource() override;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  std::uint64_t Size() const override { return size_; }
  bool Read(std::uint64_t offset, std::span<std::uint8_t> out) const override;

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace tolva::platform
