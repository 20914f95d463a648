/*
 * Finds an instruction document by comparing the requested name, ignoring case, with the base
 * names of the files in the root folder. It returns the file's text read as UTF-8, or a message
 * saying why the document could not be loaded.
 */
#include "app/instruction_documents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tolva::app {

LoadedDocument InstructionDocuments::Load(const QString& name) const {
  const QFileInfoList files = QDir(root_).entryInfoList(QDir::Files, QDir::Name);
  for (const QFileInfo& file : files) {
    // The base name drops only the last extension, so "a.b.html" matches "a.b". The first file in
    // name order that matches is the one used.
    if (file.completeBaseName().compare(name, Qt::CaseInsensitive) != 0) continue;
    QFile document(file.filePath());
    if (!document.open(QIODevice::ReadOnly)) {
      return {false, QStringLiteral("Не удалось прочитать инструкцию «%1»: %2.")
                         .arg(name, document.errorString())};
    }
    return {true, QString::fromUtf8(document.readAll())};
  }
  return {false, QStringLiteral("Инструкция «%1» не найдена в программе.").arg(name)};
}

}  // namespace tolva::app
