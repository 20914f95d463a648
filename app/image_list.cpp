#include "app/image_list.h"

#include "app/language_module.h"

namespace tolva::app {

ImageList::ImageList(const QString& root) {
  icons_.reserve(kCount);
  for (int i = 0; i < kCount; ++i) {
    // Looked up by file name, so that a language module may replace it.
    icons_.emplace_back(
        LayoutResource(QStringLiteral("%1/icon_%2.png").arg(root).arg(i, 2, 10, QLatin1Char('0'))));
  }
}

QIcon ImageList::Icon(int index) const {
  if (index < 0 || index >= Count()) return {};
  return icons_[static_cast<std::size_t>(index)];
}

}  // namespace tolva::app
