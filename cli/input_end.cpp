/*
 * Tells whether standard input reached its end, through one detached thread that reads and
 * discards every byte and then sets a shared atomic flag.
 */
#include "cli/input_end.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

namespace tolva::cli {

namespace {

std::atomic<bool> inputEnded{false};
std::once_flag watching;

}  // namespace

void WatchInput() {
  std::call_once(watching, [] {
    std::thread([] {
      while (std::fgetc(stdin) != EOF) {
      }
      // Reached after end of file or a read error, as fgetc returns EOF for both.
      inputEnded = true;
    }).detach();
  });
}

bool InputEnded() {
  return inputEnded;
}

}  // namespace tolva::cli
