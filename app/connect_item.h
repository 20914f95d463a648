#pragma once

// A port item of the connect submenus: it carries the index of its port-list
// entry as its tag and is bound to the connect action, whose icon it shows
// and whose enabled state it follows.

#include <QAction>

namespace tolva::app {

class ConnectItem final : public QAction {
  Q_OBJECT
 public:
  ConnectItem(const QString& caption, int tag, QAction* boundAction, QObject* parent);
  int Tag() const { return tag_; }
  QAction* BoundAction() const { return boundAction_; }

 signals:
  // The user chose this item: the bound action is to run for this tag.
  void Executed(int tag);

 private:
  int tag_;
  QAction* boundAction_;
};

}  // namespace tolva::app
