#pragma once

#include <QFont>

namespace tolva::app {

// The program's windows are laid out for Tahoma 8 pt. Where Tahoma is not
// installed (most Linux desktops) a sans face of similar width stands in,
// so that the test names fit the 110-pixel test list. The face is chosen
// once, among the installed families, and named directly: a font naming a
// face that is not installed has Qt search fontconfig for substitutes each
// time it is first drawn in a new style, which cost more at start-up than
// laying out the whole window. Needs the application object.
QFont WindowFont();

// Makes the window font the program's: its boxes and dialogs share the
// window's look, and the controls uic builds before they join a window
// take no other face in the meantime.
void InstallWindowFont();

}  // namespace tolva::app
