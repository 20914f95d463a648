#pragma once

namespace tolva::app {

// The window is laid out for Tahoma 8 pt. Where Tahoma is not installed
// (most Linux desktops) a sans face of similar width stands in, so that the
// test names fit the 110-pixel test list. The program's other windows and
// boxes use the same font: its look is one, and the controls uic builds
// before they join the window take their font from the program, so no
// second face is loaded and laid out at start-up only to be replaced.
// Needs the application object.
void InstallWindowFont();

}  // namespace tolva::app
