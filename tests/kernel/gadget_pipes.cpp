#include "tests/kernel/gadget_pipes.h"

#include <linux/usb/functionfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <thread>
#include <vector>

namespace tolva::testing {

namespace {

constexpr std::size_t kFtdiPacket = 64;  // the FT232R's bulk-in packet, at full speed
constexpr std::array<std::uint8_t, 2> kModemStatus{0x01, 0x60};
constexpr std::uint8_t kFtdiSetLatency = 0x09;
constexpr std::uint8_t kFtdiGetLatency = 0x0A;
constexpr std::uint8_t kFtdiGetModemStatus = 0x05;

// A pipe whose host side is not there (not configured yet, or unplugged)
// fails at once; this keeps the retry from spinning.
void WaitForTheHost() {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace

GadgetPipes::GadgetPipes(const sim::BoardProfile& profile, GadgetKind kind,
                         const std::string& wirePath)
    : board_(profile), kind_(kind) {
  if (!wirePath.empty()) wire_ = std::fopen(wirePath.c_str(), "w");
}

GadgetPipes::~GadgetPipes() {
  if (wire_ != nullptr) std::fclose(wire_);
}

void GadgetPipes::LogWire(char direction, std::span<const std::uint8_t> bytes) {
  if (wire_ == nullptr || bytes.empty()) return;
  std::fprintf(wire_, "%c", direction);
  for (const std::uint8_t byte : bytes) std::fprintf(wire_, " %02X", byte);
  std::fprintf(wire_, "\n");
  std::fflush(wire_);
}

void GadgetPipes::ServeOut(int pipe) {
  std::array<std::uint8_t, 512> buffer{};
  for (;;) {
    const ssize_t got = read(pipe, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      WaitForTheHost();
      continue;
    }
    const std::span<const std::uint8_t> bytes(buffer.data(), static_cast<std::size_t>(got));
    std::lock_guard lock(mutex_);
    LogWire('>', bytes);
    board_.Receive(bytes);
    answeredAt_ = std::chrono::steady_clock::now();
    answered_.notify_all();
  }
}

// The next bulk-in packet, once the board's answer is due (the FTDI chip
// sends its modem status alone when it has no data for a latency period).
std::size_t GadgetPipes::NextPacket(std::span<std::uint8_t> packet) {
  std::unique_lock lock(mutex_);
  const bool ftdi = kind_ == GadgetKind::kFtdi;
  const auto waitFor = ftdi ? latency_ : std::chrono::milliseconds(100);
  if (!answered_.wait_for(lock, waitFor, [this] { return board_.Waiting() > 0; })) {
    if (!ftdi) return 0;
    std::copy(kModemStatus.begin(), kModemStatus.end(), packet.begin());
    return kModemStatus.size();
  }
  const auto due = answeredAt_ + std::chrono::milliseconds(board_.Profile().answerDelayMs);
  answered_.wait_until(lock, due, [] { return false; });
  const std::size_t header = ftdi ? kModemStatus.size() : 0;
  std::size_t room = (ftdi ? kFtdiPacket : packet.size()) - header;
  if (board_.Profile().answerChunk > 0)
    room = std::min<std::size_t>(room, board_.Profile().answerChunk);
  std::copy(kModemStatus.begin(), kModemStatus.begin() + header, packet.begin());
  const std::size_t count = board_.Send(packet.subspan(header, room));
  LogWire('<', packet.subspan(header, count));
  return header + count;
}

void GadgetPipes::ServeIn(int pipe) {
  std::array<std::uint8_t, 512> packet{};
  for (;;) {
    const std::size_t count = NextPacket(packet);
    if (count == 0) continue;
    if (write(pipe, packet.data(), count) < 0) WaitForTheHost();
  }
}

// The FTDI chip's vendor requests: reads are answered (latency, modem
// status, zeros for the rest), writes acknowledged, the latency kept. The
// Tolva board has no requests of its own: each is refused with a stall.
void GadgetPipes::AnswerSetup(int ep0, const usb_ctrlrequest& setup) {
  const bool in = (setup.bRequestType & USB_DIR_IN) != 0;
  const bool vendor = (setup.bRequestType & USB_TYPE_MASK) == USB_TYPE_VENDOR;
  if (kind_ != GadgetKind::kFtdi || !vendor) {
    // A transfer in the wrong direction is FunctionFS's way to stall.
    if (in) {
      [[maybe_unused]] const ssize_t ignored = read(ep0, nullptr, 0);
    } else {
      [[maybe_unused]] const ssize_t ignored = write(ep0, nullptr, 0);
    }
    return;
  }
  if (!in) {
    if (setup.bRequest == kFtdiSetLatency) {
      std::lock_guard lock(mutex_);
      latency_ = std::chrono::milliseconds(std::max(1, setup.wValue & 0xFF));
    }
    [[maybe_unused]] const ssize_t ignored = read(ep0, nullptr, 0);
    return;
  }
  std::vector<std::uint8_t> answer(setup.wLength, 0);
  if (setup.bRequest == kFtdiGetLatency && !answer.empty()) {
    std::lock_guard lock(mutex_);
    answer[0] = static_cast<std::uint8_t>(latency_.count());
  } else if (setup.bRequest == kFtdiGetModemStatus) {
    std::copy_n(kModemStatus.begin(), std::min(answer.size(), kModemStatus.size()), answer.begin());
  }
  [[maybe_unused]] const ssize_t ignored = write(ep0, answer.data(), answer.size());
}

void GadgetPipes::ServeControl(int ep0) {
  usb_functionfs_event event{};
  while (read(ep0, &event, sizeof event) == static_cast<ssize_t>(sizeof event)) {
    if (event.type == FUNCTIONFS_SETUP) AnswerSetup(ep0, event.u.setup);
  }
}

}  // namespace tolva::testing
