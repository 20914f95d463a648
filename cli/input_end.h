#pragma once

// Whether standard input has ended, for commands that hold the board until
// it does. The reader blocks in a thread of its own, the same way on every
// system; it is left behind when the program ends.

namespace tolva::cli {

// Starts watching (once; later calls do nothing).
void WatchInput();
bool InputEnded();

}  // namespace tolva::cli
