// The test pages, built when first needed.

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
