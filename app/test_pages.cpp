// The test pages, built when first needed.

#include <algorithm>

#include <QStackedWidget>

#include "app/main_window.h"
#include "ui_main_window.h"
#include "ui_test_pages.h"

namespace tolva::app {

Ui::TfTestPages& TfTolvaDuzere::TestPages() {
  if (pages_) return *pages_;
  pages_ = std::make_unique<Ui::TfTestPages>();
  TestPageControl = new QStackedWidget(ui->TestRunPanel);
  pages_->setupUi(TestPageControl);
  ui->TestRunPanelLayout->addWidget(TestPageControl);
  // A page's rows take the height their texts need at the screen's scale:
  // both panels take the tallest page's, so showing one for the other does
  // not move the document below them.
  const int height =
      std::max(ui->TestHaltPanel->minimumHeight(), ui->TestRunPanel->minimumSizeHint().height());
  ui->TestHaltPanel->setFixedHeight(height);
  ui->TestRunPanel->setFixedHeight(height);
  pages_->PinNameComboBox->setCurrentIndex(-1);
  TestPageControl->setCurrentWidget(pages_->TestPageBlank);
  EnableLabels(TestPageControl);
  BindTestPages();
  return *pages_;
}

void TfTolvaDuzere::PrepareTestPages() {
  TestPages();
}

}  // namespace tolva::app
