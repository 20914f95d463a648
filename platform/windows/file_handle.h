#pragma once

// Win32 file handles of the USB drivers: opened for overlapped I/O, closed
// by their owner. The empty value is the invalid handle and closing skips
// it, so a handle may be closed any number of times. (No windows.h here:
// the header reaches the program's own sources.)

#include <cstdint>
#include <string>
#include <utility>

namespace tolva::platform {

class FileHandle {
 public:
  // INVALID_HANDLE_VALUE, what CreateFileW returns when nothing opens.
  static void* Invalid() { return reinterpret_cast<void*>(static_cast<std::intptr_t>(-1)); }

  FileHandle() = default;
  explicit FileHandle(void* handle) : handle_(handle) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  FileHandle(FileHandle&& other) noexcept : handle_(std::exchange(other.handle_, Invalid())) {}
  FileHandle& operator=(FileHandle&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = std::exchange(other.handle_, Invalid());
    }
    return *this;
  }

  bool IsOpen() const { return handle_ != Invalid(); }
  void* Get() const { return handle_; }
  void Close();

 private:
  void* handle_ = Invalid();
};

// CreateFileW(path, access, share, no security, OPEN_EXISTING, normal
// attributes and the overlapped flag). Empty when the path (UTF-8) does not
// open, or cannot be a Win32 name at all.
FileHandle OpenExistingOverlapped(const std::string& path, std::uint32_t access,
                                  std::uint32_t share);

}  // namespace tolva::platform
