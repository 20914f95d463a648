// The test pages as laid out on the screen the test runs on (100 %, 150 %,
// 200 % and a 1024 x 600 netbook, one program each): every label's and
// button's text fits its widget, every control has its height, and no two
// controls of a page overlap.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QStackedWidget>
#include <QtTest>

#include "window_bench.h"

using tolva::testing::Action;
using tolva::testing::Bench;
using tolva::testing::Find;

namespace {

// The text a control shows, and the room it has for it; none for others.
std::optional<std::pair<QString, int>> TextAndRoom(QWidget& control) {
  if (auto* label = qobject_cast<QLabel*>(&control)) {
    if (label->wordWrap() || label->text().isEmpty()) return {};  // a picture has no text
    return std::pair(label->text(), label->contentsRect().width());
  }
  if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
    if (button->text().isEmpty()) return {};
    // A radio button or check box draws its indicator before the text.
    const int indicator =
        button->sizeHint().width() - button->fontMetrics().horizontalAdvance(button->text());
    return std::pair(button->text(), button->width() - indicator);
  }
  return {};
}

bool IsControl(QWidget& widget) {
  return qobject_cast<QLabel*>(&widget) || qobject_cast<QAbstractButton*>(&widget) ||
         qobject_cast<QAbstractSpinBox*>(&widget) || qobject_cast<QComboBox*>(&widget) ||
         qobject_cast<QLineEdit*>(&widget);
}

QString Problems(QWidget& page) {
  QStringList problems;
  QList<QWidget*> controls;
  for (auto* control : page.findChildren<QWidget*>()) {
    if (!control->isVisibleTo(&page) || !IsControl(*control)) continue;
    // The parts of a spin edit or a drop-down are not controls of the page.
    if (control->parentWidget() != nullptr && IsControl(*control->parentWidget())) continue;
    controls << control;
    if (control->height() < control->minimumSizeHint().height()) {
      problems << QStringLiteral("%1 is %2 px high, needs %3")
                      .arg(control->objectName())
                      .arg(control->height())
                      .arg(control->minimumSizeHint().height());
    }
    if (const auto text = TextAndRoom(*control)) {
      const QString shown = QString(text->first).remove(QLatin1Char('&'));
      const int needed = control->fontMetrics().horizontalAdvance(shown);
      if (needed > text->second) {
        problems
            << QStringLiteral("«%1» needs %2 px, has %3").arg(shown).arg(needed).arg(text->second);
      }
    }
  }
  const auto onPage = [&page](QWidget* control) {
    return QRect(control->mapTo(&page, QPoint(0, 0)), control->size());
  };
  for (int i = 0; i < controls.size(); ++i) {
    for (int j = i + 1; j < controls.size(); ++j) {
      if (onPage(controls[i]).intersects(onPage(controls[j]))) {
        problems << QStringLiteral("%1 and %2 overlap")
                        .arg(controls[i]->objectName(), controls[j]->objectName());
      }
    }
  }
  return problems.join(QStringLiteral("; "));
}

}  // namespace

class PageLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void everyPageFits_data() {
    QTest::addColumn<int>("page");
    const char* names[] = {"Vcc", "Vpp", "XVcc", "XVpp", "pins", "X1"};
    for (int page = 0; page < 6; ++page) QTest::newRow(names[page]) << page;
  }
  void everyPageFits() {
    QFETCH(int, page);
    Bench bench;
    bench.AttachVirtualBoard();
    auto& window = bench.Open();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Action(window, "ActionConnect")->trigger();
    Find<QListWidget>(window, "TestListBox")->setCurrentRow(page);
    Action(window, "ActionRun")->trigger();  // the page is shown while its test runs
    QWidget* shown = Find<QStackedWidget>(window, "TestPageControl")->currentWidget();
    QVERIFY(shown->isVisible());
    const QString problems = Problems(*shown);
    QVERIFY2(problems.isEmpty(),
             qPrintable(QGuiApplication::primaryScreen()->name() + ": " + problems));
  }
};

QTEST_MAIN(PageLayoutTest)
#include "page_layout_test.moc"
