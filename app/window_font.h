#pragma once

namespace tolva::app {

// The window is laid out for Tahoma 8 pt. Where Tahoma is not installed
// (most Linux desktops) a sans face of similar width stands in, so that the
// test names fit the 110-pixel test list.
void InstallFontSubstitutes();

}  // namespace tolva::app
