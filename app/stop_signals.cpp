#include "app/stop_signals.h"

#include <QSocketNotifier>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace tolva::app {

#ifdef _WIN32

StopSignals::StopSignals(std::function<void(int)> stop) : stop_(std::move(stop)) {}
StopSignals::~StopSignals() = default;
void StopSignals::Deliver() {}

#else

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
int pipeEnds[2] = {-1, -1};  // [0] read by the loop, [1] written by the handler
struct sigaction previous[3];
bool installed[3] = {};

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
  for (int i = 0; i < 3; ++i) {
    sigaction(kSignals[i], nullptr, &previous[i]);
    // Started with SIGINT or SIGHUP ignored (nohup, the background of a
    // script), the program keeps them ignored, as programs do.
    if (kSignals[i] != SIGTERM && previous[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    installed[i] = sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

StopSignals::~StopSignals() {
  for (int i = 0; i < 3; ++i) {
    if (installed[i]) sigaction(kSignals[i], &previous[i], nullptr);
    installed[i] = false;
  }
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
