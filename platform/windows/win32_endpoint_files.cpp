/*
 * Opens a USB device's endpoint files as Win32 files for overlapped reads, writes and
 * device-control requests. Read and Write return the started transfer for the caller to finish.
 * DeviceControl opens the device path itself, waits up to controlTimeoutMs_, and closes the path
 * again. Each request goes through StartOverlapped with a start call and CancelIo on the same
 * handle as its end call.
 */
#include "platform/windows/win32_endpoint_files.h"

#include <windows.h>

#include <algorithm>

#include "platform/windows/overlapped_request.h"

namespace tolva::platform {

namespace {

// Sizes beyond a DWORD are cut to MAXDWORD, 4294967295.
DWORD ClampedSize(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
}

// The output count of a control request that ended well within the
// time-out, else 0; a request still running then is cancelled, and its end
// waited for, before the buffers and the handle are released.
std::uint32_t FinishControl(TransferStart start, std::uint32_t timeoutMs) {
  // Any other status, such as end-of-file or failure, counts as 0 bytes.
  switch (start.status) {
    case TransferStatus::kDone:
      return start.count;
    case TransferStatus::kPending:
      if (start.pending->Wait(timeoutMs)) return start.pending->CompletedCount();
      // Abandon cancels the I/O and waits for the system to end it, so output is not written after
      // the caller's span is gone.
      start.pending->Abandon();
      return 0;
    default:
      return 0;
  }
}

}  // namespace

bool Win32EndpointFiles::OpenReadFile(const std::string& name) {
  // Share mode 0: no other open of the endpoint succeeds while this one is held. The move
  // assignment closes any file held before.
  readFile_ = OpenExistingOverlapped(name, GENERIC_READ, 0);
  return readFile_.IsOpen();
}

bool Win32EndpointFiles::OpenWriteFile(const std::string& name) {
  writeFile_ = OpenExistingOverlapped(name, GENERIC_WRITE, 0);
  return writeFile_.IsOpen();
}

void Win32EndpointFiles::CloseReadFile() {
  readFile_.Close();
}

void Win32EndpointFiles::CloseWriteFile() {
  writeFile_.Close();
}

std::uint32_t Win32EndpointFiles::DeviceControl(const std::string& devicePath, std::uint32_t code,
                                                std::span<const std::uint8_t> input,
                                                std::span<std::uint8_t> output) {
  // Each request gets a handle of its own, opened for reading only and closed when device goes out
  // of scope at return.
  const FileHandle device = OpenExistingOverlapped(devicePath, GENERIC_READ, 0);
  if (!device.IsOpen()) return 0;
  const HANDLE handle = device.Get();
  // The request only reads its input; the prototype takes it non-const.
  auto* const in = const_cast<std::uint8_t*>(input.data());
  const DWORD outputSize = ClampedSize(output.size());
  const std::uint32_t count =
      FinishControl(StartOverlapped(
                        handle,
                        [&](OVERLAPPED& record, DWORD& returned) {
                          // This is called at once inside StartOverlapped, so the references it
                          // captured are still alive.
                          return DeviceIoControl(handle, code, in, ClampedSize(input.size()),
                                                 output.data(), outputSize, &returned, &record);
                        },
                        [handle] { CancelIo(handle); }),
                    controlTimeoutMs_);
  // This keeps the reported count from ever exceeding the output span.
  return std::min<std::uint32_t>(count, outputSize);
}

TransferStart Win32EndpointFiles::Read(std::uint8_t* buffer, std::uint32_t count) {
  // With no open read file, the empty TransferStart is returned.
  if (!readFile_.IsOpen()) return {};
  const HANDLE file = readFile_.Get();
  return StartOverlapped(
      file,
      [&](OVERLAPPED& record, DWORD& done) {
        // The buffer must stay alive until the returned request is done or abandoned, because the
        // system writes into it while the request is pending.
        return ReadFile(file, buffer, count, &done, &record);
      },
      [file] { CancelIo(file); });
}

TransferStart Win32EndpointFiles::Write(const std::uint8_t* buffer, std::uint32_t count) {
  // The same as Read, but on the write file; the buffer must stay unchanged until the request
  // ends.
  if (!writeFile_.IsOpen()) return {};
  const HANDLE file = writeFile_.Get();
  return StartOverlapped(
      file,
      [&](OVERLAPPED& record, DWORD& done) {
        return WriteFile(file, buffer, count, &done, &record);
      },
      [file] { CancelIo(file); });
}

}  // namespace tolva::platform
