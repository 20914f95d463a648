#pragma once

// Nothing escapes a program's main: what would end it in std::terminate
// (memory that ran out, say) is one line on standard error and a failure
// status instead.

#include <cstdio>
#include <exception>

namespace tolva::host {

template <typename Body>
int GuardedMain(const char* program, int failureStatus, Body&& body) {
  try {
    return body();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", program, failure.what());
  } catch (...) {
    std::fprintf(stderr, "%s: unexpected failure\n", program);
  }
  return failureStatus;
}

}  // namespace tolva::host
