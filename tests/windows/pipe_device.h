#pragma once

// A device path that answers like a USB device's, served by named pipes of
// the test: the path itself opens (twice, one open at a time each), and so
// does its endpoint file "<path>\MCHP_EP1", once per half: the first open
// gets the reading half, the second the writing half. A pipe does not
// understand the endpoint driver's descriptor request.

#include <windows.h>

#include <string>
#include <vector>

namespace tolva::testing {

class PipeDevice {
 public:
  enum class Use { kNeverOpened, kOpen, kClosed };

  // `endpointHalves` is how many opens of the endpoint file succeed (0 to 2).
  explicit PipeDevice(int endpointHalves = 2);
  ~PipeDevice();
  PipeDevice(const PipeDevice&) = delete;
  PipeDevice& operator=(const PipeDevice&) = delete;

  // The device path, UTF-8.
  std::string Path() const;
  std::string EndpointName() const;
  // Sends bytes to whoever holds the reading half.
  void Answer(const std::string& bytes);
  // The bytes the writing half has sent and the test has not yet taken.
  std::string Received();

  Use DeviceUse(int open) const { return UseOf(device_.at(open)); }
  Use EndpointUse(int half) const { return UseOf(endpoint_.at(half)); }

 private:
  static Use UseOf(HANDLE instance);

  std::wstring path_;
  std::vector<HANDLE> device_;
  std::vector<HANDLE> endpoint_;
};

}  // namespace tolva::testing
