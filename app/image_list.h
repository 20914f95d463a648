#pragma once

// The window's eleven 32 x 32 icons, by index: 0 scan, 1 connect,
// 2 disconnect, 3 exit, 4 run test, 5 stop test, 8 web site, 9 about;
// 6, 7 and 10 are spare.

#include <QIcon>
#include <QString>
#include <vector>

namespace tolva::app {

class ImageList {
 public:
  static constexpr int kCount = 11;
  static constexpr int kSize = 32;

  explicit ImageList(const QString& root);
  int Count() const { return static_cast<int>(icons_.size()); }
  // An index outside the list gives an empty icon.
  QIcon Icon(int index) const;

 private:
  std::vector<QIcon> icons_;
};

}  // namespace tolva::app
