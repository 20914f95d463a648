#pragma once

// What a program assembles to reach a board: the system's devices and
// drivers, with the virtual board laid over them when asked for, the port
// discovery, the USB transports and the one link, with its trace.

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "host/program_options.h"
#include "link/message_sink.h"
#include "link/port_discovery.h"
#include "link/programmer_link.h"
#include "link/resource_strings.h"
#include "link/timer_service.h"
#include "platform/long_wait_clock.h"
#include "sim/virtual_board.h"

namespace tolva::host {

class LinkStack {
 public:
  // Null, with a one-line reason in `error`, when the options cannot be
  // served (a profile that does not read, a trace file that cannot be made).
  static std::unique_ptr<LinkStack> Create(const ProgramOptions& options,
                                           link::TimerService& timers, std::string& error);
  ~LinkStack();

  link::PortDiscovery& Discovery();
  link::ProgrammerLink& Link();
  // The clock of every wait for the board, which tells a long one.
  platform::LongWaitClock& WaitClock();
  // The virtual board, when there is one.
  sim::VirtualBoard* VirtualBoard();
  // Where the link shows the messages of a parallel-port open.
  void SetMessageSink(link::MessageSink* sink);
  // The texts of those messages; none: the built-in ones.
  void SetResourceStrings(const link::ResourceStrings* strings);

  // Called once, with a one-line reason, when the trace file cannot be
  // written (a full disk); the program then ends with a failure status.
  void OnTraceFailure(std::function<void(const std::string&)> report);
  bool TraceFailed() const;

 private:
  struct Parts;
  explicit LinkStack(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace tolva::host
