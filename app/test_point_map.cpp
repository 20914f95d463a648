/*
 * Reads lines of the form NAME = MARK MARK ... into a hash keyed by the upper-cased name, and
 * looks documents up by the same upper-casing.
 */
#include "app/test_point_map.h"

#include <QFile>
#include <QRegularExpression>

namespace tolva::app {

TestPointMap TestPointMap::Load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return Parse(QString::fromUtf8(file.readAll()));
}

TestPointMap TestPointMap::Parse(const QString& text) {
  static const QRegularExpression kSpaces(QStringLiteral("\\s+"));
  TestPointMap map;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    // A line with no '=' or with nothing before it is skipped.
    if (equals <= 0) continue;
    const QString name = trimmed.left(equals).trimmed().toUpper();
    const QStringList marks = trimmed.mid(equals + 1).split(kSpaces, Qt::SkipEmptyParts);
    // A name with spaces inside is dropped, and a later line with the same name replaces the
    // earlier one's marks.
    if (!name.contains(kSpaces)) map.marks_.insert(name, marks);
  }
  return map;
}

QStringList TestPointMap::Marks(const QString& document) const {
  return marks_.value(document.toUpper());
}

}  // namespace tolva::app
