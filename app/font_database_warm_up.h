#pragma once

// Loads the system's font configuration on a second thread while the
// application object connects to the display. Reading fontconfig's
// configuration and caches is the largest single piece of start-up work
// (about a fifth of it), and nothing else needs it before the first font is
// matched, so on a machine with two cores it costs no time before the window
// shows. Qt's own font database then finds the configuration loaded.
//
// Where Qt does not use fontconfig (Windows) this does nothing.

#include <thread>

namespace tolva::app {

class FontDatabaseWarmUp {
 public:
  FontDatabaseWarmUp();
  ~FontDatabaseWarmUp();
  FontDatabaseWarmUp(const FontDatabaseWarmUp&) = delete;
  FontDatabaseWarmUp& operator=(const FontDatabaseWarmUp&) = delete;

  // Returns once the configuration is loaded. Call before the first font is
  // matched: fontconfig loads it only once, but two threads asking at the
  // same moment would both do the work.
  void Wait();

 private:
  std::thread loader_;
};

}  // namespace tolva::app
