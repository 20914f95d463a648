#include "app/about_box.h"

#include <QLayout>
#include <algorithm>

#include "app/window_font.h"
#include "ui_about_box.h"

namespace tolva::app {

namespace {

// The client size the layout was drawn for, in 96-dpi pixels; Qt scales it on
// denser screens.
constexpr QSize kClientSize(210, 149);

}  // namespace

TfAbout::TfAbout(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TfAbout>()) {
  setFont(WindowFont());
  ui->setupUi(this);
  // A tool window: small caption, a close button, no resizing.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  SetFacts(ui->VersionText->text(), ui->BuildDateText->text());
}

TfAbout::~TfAbout() = default;

void TfAbout::SetFacts(const QString& version, const QString& buildDate) {
  ui->VersionText->setText(version);
  ui->BuildDateText->setText(buildDate);
  // The inner layouts keep the sizes of the texts they had; forget them all.
  for (QLayout* inner : findChildren<QLayout*>()) inner->invalidate();
  QLayout* all = layout();
  all->invalidate();
  const int width = std::max(kClientSize.width(), all->totalMinimumSize().width());
  const int height = std::max({kClientSize.height(), all->totalMinimumSize().height(),
                               all->hasHeightForWidth() ? all->totalHeightForWidth(width) : 0});
  setFixedSize(width, height);
}

void TfAbout::CentreOn(const QWidget& owner) {
  // Client over client: the frame of a window not yet shown is not known.
  QRect place(QPoint(0, 0), size());
  place.moveCenter(owner.geometry().center());
  setGeometry(place);
}

}  // namespace tolva::app
