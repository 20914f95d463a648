#pragma once

// Which marks of the drawings belong to which instruction document: read
// from the list kept beside the documents ("TEST_02 = TP11 TP9 TP10").

#include <QHash>
#include <QString>
#include <QStringList>

namespace tolva::app {

class TestPointMap {
 public:
  // An unreadable or missing list gives no marks; bad lines are skipped.
  static TestPointMap Load(const QString& path);
  static TestPointMap Parse(const QString& text);

  // The marks of a document, by its name with letter case ignored.
  QStringList Marks(const QString& document) const;

 private:
  QHash<QString, QStringList> marks_;
};

}  // namespace tolva::app
