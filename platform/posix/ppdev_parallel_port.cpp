#include "platform/posix/ppdev_parallel_port.h"

#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ostream>

#include "platform/parallel_port_registers.h"

namespace tolva::platform {

std::string PpdevPath(const std::string& name, const std::string& deviceFolder) {
  if (name.rfind("LPT", 0) != 0 || name.size() == 3 || name.size() > 6) return {};
  unsigned number = 0;
  const char* end = name.data() + name.size();
  const auto [stop, error] = std::from_chars(name.data() + 3, end, number);
  if (error != std::errc() || stop != end || number == 0 || name[3] == '0') return {};
  return deviceFolder + "/parport" + std::to_string(number - 1);
}

PpdevParallelPort::PpdevParallelPort(PpdevCalls& calls, std::string deviceFolder,
                                     std::ostream* diagnostics)
    : calls_(calls), deviceFolder_(std::move(deviceFolder)), diagnostics_(diagnostics) {}

PpdevParallelPort::~PpdevParallelPort() {
  ClosePortDevice();
}

bool PpdevParallelPort::OpenPortDevice(const std::string& name, std::uint16_t base) {
  if (fd_ >= 0) return false;
  const std::string path = PpdevPath(name, deviceFolder_);
  if (path.empty()) return false;
  const int fd = calls_.Open(path.c_str());
  if (fd < 0) {
    Explain(path, -fd, Stage::kOpen);
    return false;
  }
  fd_ = fd;
  if (!Claim(path)) {
    ClosePortDevice();
    return false;
  }
  base_ = base;
  control_ = 0;
  ecr_ = kEcrAtOpen;
  reverse_ = -1;
  return true;
}

// Exclusive: no other driver (the printer driver lp) may share the port.
bool PpdevParallelPort::Claim(const std::string& path) {
  int result = calls_.Ioctl(fd_, PPEXCL, nullptr);
  if (result == 0) result = calls_.Ioctl(fd_, PPCLAIM, nullptr);
  if (result < 0) {
    Explain(path, -result, Stage::kClaim);
    return false;
  }
  claimed_ = true;
  return true;
}

void PpdevParallelPort::ClosePortDevice() {
  if (fd_ < 0) return;
  if (claimed_) calls_.Ioctl(fd_, PPRELEASE, nullptr);
  claimed_ = false;
  calls_.Close(fd_);
  fd_ = -1;
}

void PpdevParallelPort::Out32(std::uint16_t address, std::uint16_t value) {
  if (!claimed_) return;
  auto byte = static_cast<unsigned char>(value & 0xFF);
  const auto offset = static_cast<std::uint16_t>(address - base_);
  if (offset == kLptData) {
    calls_.Ioctl(fd_, PPWDATA, &byte);
  } else if (offset == kLptControl) {
    // ppdev sets the lines and the direction apart. Turning to input goes
    // first and turning to output last, so a read request never reaches the
    // board while the PC still drives the data lines, nor do they drive out
    // while it may still answer one.
    control_ = byte;
    unsigned char lines = byte & kControlLines;
    const bool toInput = DataLinesInput(control_, ecr_);
    if (toInput) SetDirection();
    calls_.Ioctl(fd_, PPWCONTROL, &lines);
    if (!toInput) SetDirection();
  } else if (offset == kLptExtendedControl) {
    ecr_ = byte;
    SetDirection();
  }
}

// A read that fails gives 0: no status bit then looks like the board's answer.
std::uint16_t PpdevParallelPort::Inp32(std::uint16_t address) {
  if (!claimed_) return 0;
  const auto offset = static_cast<std::uint16_t>(address - base_);
  if (offset == kLptData) return ReadRegister(PPRDATA);
  if (offset == kLptStatus) return ReadRegister(PPRSTATUS);
  if (offset == kLptControl) {
    return static_cast<std::uint8_t>((ReadRegister(PPRCONTROL) & kControlLines) |
                                     (control_ & kControlDataInput));
  }
  if (offset == kLptExtendedControl) return ecr_;
  return 0xFF;
}

std::uint8_t PpdevParallelPort::ReadRegister(unsigned long request) {
  unsigned char value = 0;
  if (calls_.Ioctl(fd_, request, &value) < 0) return 0;
  return value;
}

void PpdevParallelPort::SetDirection() {
  int reverse = DataLinesInput(control_, ecr_) ? 1 : 0;
  if (reverse == reverse_) return;
  if (calls_.Ioctl(fd_, PPDATADIR, &reverse) == 0) reverse_ = reverse;
}

// The same error means different things at the two stages: ENXIO at the
// open is a device node without its driver, while at the claim it is how
// ppdev refuses an exclusive registration on a port that another driver (the
// printer driver lp) or program has registered.
void PpdevParallelPort::Explain(const std::string& path, int error, Stage stage) {
  if (diagnostics_ == nullptr) return;
  std::ostream& out = *diagnostics_;
  out << "cannot use " << path << ": " << std::strerror(error);
  if (error == EACCES || error == EPERM) {
    out << " (join the group lp: sudo usermod -aG lp \"$USER\", then log in again)";
  } else if (stage == Stage::kOpen && (error == ENOENT || error == ENODEV || error == ENXIO)) {
    out << " (load the ppdev module: sudo modprobe ppdev)";
  } else if (stage == Stage::kClaim && (error == ENXIO || error == EBUSY)) {
    out << " (another driver or program holds the port; the printer driver lp does: "
           "sudo rmmod lp)";
  }
  out << '\n' << std::flush;
}

}  // namespace tolva::platform
