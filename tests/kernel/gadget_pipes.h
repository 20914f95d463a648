#pragma once

// The board's side of the wire for the gadget: what the host sends on the
// OUT pipe goes to the virtual board, its answers leave on the IN pipe (as
// the FTDI chip sends them, when it is one), and ep0 answers the chip's
// vendor requests.

#include <linux/usb/ch9.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <span>
#include <string>

#include "sim/virtual_board.h"
#include "tests/kernel/gadget_descriptors.h"

namespace tolva::testing {

class GadgetPipes {
 public:
  GadgetPipes(const sim::BoardProfile& profile, GadgetKind kind, const std::string& wirePath);
  ~GadgetPipes();

  // Each runs for the gadget's life, on a thread of its own.
  void ServeOut(int pipe);
  void ServeIn(int pipe);
  void ServeControl(int ep0);

 private:
  void LogWire(char direction, std::span<const std::uint8_t> bytes);
  std::size_t NextPacket(std::span<std::uint8_t> packet);
  void AnswerSetup(int ep0, const usb_ctrlrequest& setup);

  sim::VirtualBoard board_;
  const GadgetKind kind_;
  std::FILE* wire_ = nullptr;
  std::mutex mutex_;
  std::condition_variable answered_;
  std::chrono::steady_clock::time_point answeredAt_;
  std::chrono::milliseconds latency_{16};  // the FTDI chip's, until the host sets it
};

}  // namespace tolva::testing
