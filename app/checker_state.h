#pragma once

#include <cstdint>

namespace tolva::app {

// The five states of the checker window; they decide which actions the user may take.
enum TCheckerState : std::int32_t {
  csNoProgrammer = 0,  // the last scan found no port
  csFound = 1,         // the last scan found at least one port; no link is open
  csConnected = 2,     // a programmer is identified and its link open; no test chosen
  csTestSelected = 3,  // connected, a test is chosen, none is running
  csTestRunning = 4,   // connected, the chosen test is running
};

}  // namespace tolva::app
