#include "app/stop_signals.h"

#include <QSocketNotifier>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/posix/stop_signal_handlers.h"
#endif

namespace tolva::app {

#ifdef _WIN32

StopSignals::StopSignals(std::function<void(int)> stop) : stop_(std::move(stop)) {}
StopSignals::~StopSignals() = default;
void StopSignals::Deliver() {}

#else

namespace {

int pipeEnds[2] = {-1, -1};  // [0] read by the loop, [1] written by the handler
std::optional<platform::StopSignalHandlers> handlers;  // while a StopSignals object lives

extern "C" void OnStopSignal(int signal) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &number, 1);
  errno = saved;
}

}  // namespace

StopSignals::StopSignals(std::function<void(int)> stop) : stop_(std::move(stop)) {
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0) return;
  fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);  // a flood of signals never blocks the handler
  notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &StopSignals::Deliver);
  handlers.emplace(OnStopSignal);
}

StopSignals::~StopSignals() {
  handlers.reset();
  delete notifier_;
  for (int& end : pipeEnds) {
    if (end >= 0) close(end);
    end = -1;
  }
}

// The first signal counts; the program is already on its way out after it.
void StopSignals::Deliver() {
  unsigned char number = 0;
  if (read(pipeEnds[0], &number, 1) != 1 || !stop_) return;
  notifier_->setEnabled(false);
  auto stop = std::move(stop_);
  stop_ = nullptr;
  stop(128 + number);
}

#endif

}  // namespace tolva::app
