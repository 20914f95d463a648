// Choosing a test in the list: its page and its instruction document.

#include <QListWidget>
#include <QStackedWidget>
#include <QTextBrowser>

#include "app/main_window.h"
#include "ui_main_window.h"
#include "ui_test_pages.h"

namespace tolva::app {

int TfTolvaDuzere::SelectedTestIndex() const {
  const QList<QListWidgetItem*> selected = ui->TestListBox->selectedItems();
  // Only the first selected row counts, and the result is -1 when nothing is selected.
  return selected.isEmpty() ? -1 : ui->TestListBox->row(selected.first());
}

void TfTolvaDuzere::TestListBoxClick() {
  const int selected = SelectedTestIndex();
  if (selected >= 0) {
    SetState(csTestSelected);
  } else if (FState == csTestSelected || FState == csTestRunning) {
    SetState(csConnected);
  }
  if (selected >= 0) {
    // Builds the pages on first use, so the widget stack exists before a list row is used as its
    // page index.
    TestPages();
    TestPageControl->setCurrentIndex(selected);
  } else if (pages_) {
    TestPageControl->setCurrentWidget(pages_->TestPageBlank);
  }
  ShowTestDocument(selected);
  ShowTestPoints();
}

// TEST_00 is the introduction; tests 0..5 have TEST_01..TEST_06.
void TfTolvaDuzere::ShowTestDocument(int selected) {
  // With nothing selected, -1 gives test_00, the introduction; row 2 gives test_03.
  const LoadedDocument document = documents_.Load(QString::asprintf("test_%2.2d", selected + 1));
  if (document.ok) {
    ui->InfoText->setHtml(document.text);
  } else {
    ui->InfoText->setPlainText(document.text);
  }
}

}  // namespace tolva::app
