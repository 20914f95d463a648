/*
 * Installs one handler for the three stop signals and puts the saved actions back on destruction.
 */
#include "platform/posix/stop_signal_handlers.h"

namespace tolva::platform {

StopSignalHandlers::StopSignalHandlers(void (*handler)(int signal)) {
  for (int i = 0; i < 3; ++i) {
    sigaction(kSignals[i], nullptr, &previous_[i]);
    // An ignored SIGINT or SIGHUP stays ignored and is not marked installed, so the destructor
    // leaves its action alone.
    if (kSignals[i] != SIGTERM && previous_[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    installed_[i] = sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

StopSignalHandlers::~StopSignalHandlers() {
  for (int i = 0; i < 3; ++i) {
    if (installed_[i]) sigaction(kSignals[i], &previous_[i], nullptr);
  }
}

}  // namespace tolva::platform
