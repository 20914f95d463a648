#pragma once

// The instruction documents built into the program, found by name with
// letter case ignored ("test_03" finds TEST_03.html).

#include <QString>

namespace tolva::app {

struct LoadedDocument {
  bool ok = false;
  QString text;  // the rich text, or the reason it could not be loaded
};

class InstructionDocuments {
 public:
  explicit InstructionDocuments(QString root) : root_(std::move(root)) {}
  LoadedDocument Load(const QString& name) const;

 private:
  QString root_;
};

}  // namespace tolva::app
