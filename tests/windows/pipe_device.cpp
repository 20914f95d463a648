/*
 * Makes a device path answer like a USB device's by serving named pipes of the test. The
 * constructor creates two pipe instances at a path unique to this process and this object, plus
 * `endpointHalves` instances at the path with "\MCHP_EP1" appended. Answer writes to endpoint
 * instance 0, and Received drains endpoint instance 1 without blocking. UseOf tells from
 * PeekNamedPipe whether a client holds an instance, and the destructor closes every instance.
 */
#include "tests/windows/pipe_device.h"

#include <stdexcept>

#include "platform/windows/wide_text.h"

namespace tolva::testing {

namespace {

// Used for both the in and the out buffer of every instance.
constexpr DWORD kPipeBufferSize = 4096;

std::vector<HANDLE> MakeInstances(const std::wstring& name, int count) {
  std::vector<HANDLE> instances;
  for (int i = 0; i < count; ++i) {
    HANDLE instance = CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT,
        static_cast<DWORD>(count), kPipeBufferSize, kPipeBufferSize, 0, nullptr);
    if (instance == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot make a pipe");
    instances.push_back(instance);
  }
  return instances;
}

}  // namespace

PipeDevice::PipeDevice(int endpointHalves) {
  static int made = 0;
  // The process id keeps parallel test processes apart, and the static counter keeps devices
  // within one process apart.
  path_ = L"\\\\.\\pipe\\tolva-device-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
          std::to_wstring(++made);
  device_ = MakeInstances(path_, 2);
  endpoint_ = MakeInstances(path_ + L"\\MCHP_EP1", endpointHalves);
}

PipeDevice::~PipeDevice() {
  for (HANDLE instance : device_) CloseHandle(instance);
  for (HANDLE instance : endpoint_) CloseHandle(instance);
}

std::string PipeDevice::Path() const {
  return platform::Utf8FromWide(path_);
}

std::string PipeDevice::EndpointName() const {
  return Path() + "\\MCHP_EP1";
}

void PipeDevice::Answer(const std::string& bytes) {
  DWORD written = 0;
  // A short write is treated as a failure too, so a caller never sees part of an answer sent.
  if (!WriteFile(endpoint_.at(0), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                 nullptr) ||
      written != bytes.size()) {
    throw std::runtime_error("cannot answer on the reading half");
  }
}

std::string PipeDevice::Received() {
  DWORD waiting = 0;
  // Peeking first keeps ReadFile from blocking when the client has written nothing, and an empty
  // string then means nothing is waiting.
  if (!PeekNamedPipe(endpoint_.at(1), nullptr, 0, nullptr, &waiting, nullptr) || waiting == 0) {
    return {};
  }
  std::string bytes(waiting, '\0');
  DWORD read = 0;
  if (!ReadFile(endpoint_.at(1), bytes.data(), waiting, &read, nullptr)) return {};
  bytes.resize(read);
  return bytes;
}

// A pipe instance that no client reached reports a bad pipe; one whose
// client has gone reports a broken pipe.
PipeDevice::Use PipeDevice::UseOf(HANDLE instance) {
  // The peek succeeds only while a client is connected.
  if (PeekNamedPipe(instance, nullptr, 0, nullptr, nullptr, nullptr)) return Use::kOpen;
  return GetLastError() == ERROR_BROKEN_PIPE ? Use::kClosed : Use::kNeverOpened;
}

}  // namespace tolva::testing
