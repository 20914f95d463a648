/*
 * A QAction that follows another action's enabled state and icon, and reports its own triggering
 * as Executed with its stored tag.
 */
#include "app/connect_item.h"

namespace tolva::app {

ConnectItem::ConnectItem(const QString& caption, int tag, QAction* boundAction, QObject* parent)
    : QAction(boundAction->icon(), caption, parent), tag_(tag), boundAction_(boundAction) {
  setEnabled(boundAction->isEnabled());
  // Copied on every change of the bound action, not only at construction.
  connect(boundAction, &QAction::changed, this, [this] {
    setEnabled(boundAction_->isEnabled());
    setIcon(boundAction_->icon());
  });
  connect(this, &QAction::triggered, this, [this] { emit Executed(tag_); });
}

}  // namespace tolva::app
