#include "app/font_database_warm_up.h"

#ifdef TOLVA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace tolva::app {

FontDatabaseWarmUp::FontDatabaseWarmUp() {
#ifdef TOLVA_HAVE_FONTCONFIG
  // A configuration that fails to load is reported by Qt when it asks for
  // it itself; here the result does not matter.
  loader_ = std::thread([] { static_cast<void>(FcInit()); });
#endif
}

FontDatabaseWarmUp::~FontDatabaseWarmUp() {
  Wait();
}

void FontDatabaseWarmUp::Wait() {
  if (loader_.joinable()) loader_.join();
}

}  // namespace tolva::app
