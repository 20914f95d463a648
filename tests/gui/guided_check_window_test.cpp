// «Пошаговая проверка…» driven as a user drives it against the virtual
// board: a step measured and judged, the walk stopped, the board idle, the
// window back in its connected state and the report saved.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <clocale>
#include <functional>

#include "app/drawing_view.h"
#include "app/guided_check_dialog.h"
#include "window_bench.h"

using tolva::app::GuidedCheckDialog;
using tolva::sim::LoggedTransfer;
using tolva::testing::Action;
using tolva::testing::Bench;
using tolva::testing::Find;

namespace {

// A window connected to a healthy virtual board, reports saved in a folder of the test's own.
struct Connected : Bench {
  explicit Connected(tolva::app::WindowServices services = {}) {
    AttachVirtualBoard();
    if (!services.chooseReportPath) {
      services.chooseReportPath = [this](const QString& suggested) {
        suggestions << suggested;
        return suggested.endsWith(".pdf") ? pdfPath : folder.filePath("report.html");
      };
    }
    if (!services.ask) services.ask = [](const QString&) { return true; };
    if (services.unattendedReportFolder.isEmpty()) services.unattendedReportFolder = folder.path();
    window_ = &Open(services);
    Action(*window_, "ActionConnect")->trigger();
    board->ClearLog();
  }
  QString ReportJson() const { return Text(folder.filePath("report.json")); }
  static QString Text(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // The summary shown when the walk ended.
  QWidget* Summary() const { return window_->findChild<QWidget*>(QStringLiteral("CheckSummary")); }
  QTemporaryDir folder;
  QString pdfPath;          // where a PDF copy goes
  QStringList suggestions;  // the file names the window suggested
  tolva::app::TfTolvaDuzere* window_ = nullptr;
};

template <typename T>
T* In(QWidget* dialog, const char* name) {
  return dialog->findChild<T*>(QString::fromLatin1(name));
}

// Runs a guided check: `walk` is given the dialog once it is up.
// Opens the guided check, which stays beside the window: its dialog, on
// its first page.
GuidedCheckDialog* OpenGuidedCheck(Connected& bench) {
  Action(*bench.window_, "ActionGuidedCheck")->trigger();
  for (auto* dialog : bench.window_->findChildren<GuidedCheckDialog*>()) {
    if (dialog->isVisible() && !dialog->Finished()) return dialog;
  }
  return nullptr;
}

// Runs a guided check from its first step: `walk` is given the dialog.
void GuidedCheck(Connected& bench, std::function<void(QWidget*)> walk) {
  QWidget* dialog = OpenGuidedCheck(bench);
  if (dialog == nullptr) QFAIL("no guided check");
  dialog->findChild<QPushButton*>("StartButton")->click();
  walk(dialog);
}

// Types `values` into the first steps, then stops.
void TypeThenStop(Connected& bench, QStringList values) {
  GuidedCheck(bench, [&](QWidget* dialog) {
    for (const QString& value : values) {
      In<QLineEdit>(dialog, "ValueEdit")->setText(value);
      In<QPushButton>(dialog, "AcceptButton")->click();
    }
    In<QPushButton>(dialog, "StopButton")->click();
  });
}

// Findings of the connection doctor with text that JSON and HTML must escape.
std::vector<tolva::protocol::Finding> DoctorFindings() {
  return {
      {"плата на USB", tolva::protocol::FindingVerdict::kOk, "найдена \"Norvalis\\Tolva\"", {}, {}},
      {"правило udev",
       tolva::protocol::FindingVerdict::kProblem,
       "<нет>",
       "sudo tee /etc/x <<'RULE'\nRULE",
       {"/dev/bus/usb/001/002", "группа plugdev"}}};
}

#ifndef _WIN32
// What python3's jsonschema says of a report against the schema; empty when valid.
QString SchemaErrors(const QString& report) {
  QProcess python;
  python.start(QStringLiteral("python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import json, sys, jsonschema\n"
                               "jsonschema.validate(json.load(open(sys.argv[1])), "
                               "json.load(open(sys.argv[2])))"),
                report, QStringLiteral(TOLVA_REPORT_SCHEMA)});
  if (!python.waitForFinished(60000)) return QStringLiteral("python3 did not run");
  return python.exitCode() == 0 ? QString() : QString::fromUtf8(python.readAllStandardError());
}
#endif

}  // namespace

class GuidedCheckWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QLocale::setDefault(QLocale::c()); }

  void offeredOnlyWhileConnectedAndNoTestRuns() {
    Connected bench;
    QAction* action = Action(*bench.window_, "ActionGuidedCheck");
    QVERIFY(action->isEnabled());
    Find<QListWidget>(*bench.window_, "TestListBox")->setCurrentRow(0);
    QVERIFY(action->isEnabled());
    Action(*bench.window_, "ActionRun")->trigger();
    QVERIFY(!action->isEnabled());
    Action(*bench.window_, "ActionStop")->trigger();
    Action(*bench.window_, "ActionDisconnect")->trigger();
    QVERIFY(!action->isEnabled());
  }

  void oneStepJudgedThenStopped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("within") << "4,98"
                            << "4.98 V — в допуске"
                            << "pass";
    QTest::newRow("out of tolerance") << "4.2"
                                      << "вне допуска; проверьте R1, R2"
                                      << "fail";
  }
  void oneStepJudgedThenStopped() {
    QFETCH(QString, typed);
    QFETCH(QString, verdict);
    QFETCH(QString, outcome);
    Connected bench;
    Find<QListWidget>(*bench.window_, "TestListBox")->setCurrentRow(3);
    QString shown;
    QString step;
    QStringList marked;
    QWidget* dialog = OpenGuidedCheck(bench);
    QVERIFY(dialog != nullptr);
    dialog->findChild<QPushButton*>("StartButton")->click();
    step = In<QLabel>(dialog, "StepLabel")->text();
    marked = Find<tolva::app::DrawingView>(*bench.window_, "DrawingSch")->Marks();
    In<QLineEdit>(dialog, "ValueEdit")->setText(typed);
    In<QPushButton>(dialog, "AcceptButton")->click();
    shown = In<QLabel>(dialog, "ResultLabel")->text();
    In<QPushButton>(dialog, "StopButton")->click();
    QVERIFY2(step.contains(QStringLiteral("измерьте TP1")), qPrintable(step));
    QVERIFY2(marked.contains(QStringLiteral("TP1")), qPrintable(marked.join(' ')));
    QVERIFY(Find<tolva::app::DrawingView>(*bench.window_, "DrawingSch")->Marks().isEmpty());
    QVERIFY2(shown.contains(verdict), qPrintable(shown));
    QCOMPARE(bench.window_->State(), tolva::app::csConnected);
    const auto log = bench.board->Log();
    QVERIFY(!log.empty());
    QCOMPARE(log.front(), (LoggedTransfer{true, {0x04, 0x14, 0x70, 0x91}}));  // Vcc 5.00 V
    QCOMPARE(log.back(), (LoggedTransfer{true, {0x04}}));                     // idle again
    const QString json = bench.ReportJson();
    QVERIFY2(json.contains(
                 "\"measured\":" + QString::number(typed.replace(',', '.').toDouble(), 'f', 3) +
                 ",\"outcome\":\"" + outcome + "\""),
             qPrintable(json.left(600)));
    QVERIFY(json.contains("\"end\":\"stopped\""));
    // The date carries its offset from UTC, as the report's schema wants.
    const QRegularExpression date(
        QStringLiteral("\"date\":\"\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}[+-]\\d{2}:\\d{2}\""));
    QVERIFY2(date.match(json).hasMatch(), qPrintable(json.left(200)));
  }

  // Closing the dialog in the middle of a switch test leaves the switch off.
  void closingTheDialogStopsTheTest() {
    Connected bench;
    QWidget* dialog = OpenGuidedCheck(bench);
    QVERIFY(dialog != nullptr);
    dialog->findChild<QPushButton*>("StartButton")->click();
    for (int i = 0; i < 8; ++i) In<QPushButton>(dialog, "SkipButton")->click();  // to XVcc
    In<QLineEdit>(dialog, "ValueEdit")->setText("5");
    In<QPushButton>(dialog, "AcceptButton")->click();
    dialog->close();
    QCOMPARE(bench.window_->State(), tolva::app::csConnected);
    QCOMPARE(bench.board->PinMode(14), std::uint8_t{0});
    QCOMPARE(bench.board->Log().back(), (LoggedTransfer{true, {0x04}}));
    QVERIFY(bench.ReportJson().contains("\"skipped\":8"));
  }

  // One Enter in the value field is one step, whatever else hears it: Enter
  // on the last logic-signal step shows the X1 step and does not read the
  // board, so the user can connect X1 first; the signal's verdict stays shown.
  void enterAcceptsOneStep() {
    Connected bench;
    const auto& steps = tolva::protocol::BringUpSteps();
    std::size_t lastPin = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].page == tolva::protocol::TestPage::kPins) lastPin = i;
    }
    QString step;
    QString verdict;
    std::size_t readsAfterEnter = 0;
    QWidget* dialog = OpenGuidedCheck(bench);
    QVERIFY(dialog != nullptr);
    dialog->findChild<QPushButton*>("StartButton")->click();
    for (std::size_t i = 0; i < lastPin; ++i) In<QPushButton>(dialog, "SkipButton")->click();
    auto* value = In<QLineEdit>(dialog, "ValueEdit");
    value->setFocus();
    bench.board->ClearLog();
    QTest::keyClicks(value, "0,1");
    QTest::keyClick(value, Qt::Key_Return);
    step = In<QLabel>(dialog, "StepLabel")->text();
    verdict = In<QLabel>(dialog, "ResultLabel")->text();
    for (const auto& transfer : bench.board->Log()) {
      if (transfer.toBoard && !transfer.bytes.empty() && transfer.bytes[0] == 0x49) {
        ++readsAfterEnter;
      }
    }
    In<QPushButton>(dialog, "StopButton")->click();
    QVERIFY2(step.contains("X1"), qPrintable(step));
    QVERIFY2(step.contains(QStringLiteral("нажмите «Принять»")), qPrintable(step));
    QVERIFY2(verdict.startsWith(QStringLiteral("Шаг %1: 0.10 V").arg(lastPin + 1)),
             qPrintable(verdict));
    QCOMPARE(readsAfterEnter, std::size_t{0});
    const QString json = bench.ReportJson();
    QVERIFY(json.contains("\"skipped\":" + QString::number(lastPin)));
    QVERIFY(json.contains("\"passed\":1") || json.contains("\"failed\":1"));
  }

  // The board stops answering before the X1 read: the walk ends, the loss is
  // shown, the window disconnects and the report keeps what was done.
  void aLostBoardEndsTheWalkAndDisconnects() {
    Connected bench;
    QWidget* dialog = OpenGuidedCheck(bench);
    QVERIFY(dialog != nullptr);
    dialog->findChild<QPushButton*>("StartButton")->click();
    const auto steps = tolva::protocol::BringUpSteps().size();
    for (std::size_t i = 0; i + 2 < steps; ++i) In<QPushButton>(dialog, "SkipButton")->click();
    bench.board->StopAnswering();
    In<QPushButton>(dialog, "AcceptButton")->click();  // the board is to read X1
    QCOMPARE(bench.messages.shown, std::vector<std::string>{"Связь с программатором потеряна."});
    QCOMPARE(bench.window_->State(), tolva::app::csFound);
    const QString json = bench.ReportJson();
    QVERIFY(json.contains("\"end\":\"link_lost\""));
    QVERIFY(json.contains("\"not_reached\":2"));
  }

  // The report asks once before it replaces anything, naming each file it
  // would replace; kept files mean choosing again, and nothing is lost.
  void asksBeforeReplacingEitherFile_data() {
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("replace");
    QTest::newRow("html, replaced") << "report.html" << true;
    QTest::newRow("json, replaced") << "report.json" << true;
    QTest::newRow("json, kept") << "report.json" << false;
  }
  void asksBeforeReplacingEitherFile() {
    QFETCH(QString, existing);
    QFETCH(bool, replace);
    QTemporaryDir folder;
    QStringList questions;
    int choices = 0;
    tolva::app::WindowServices services;
    services.chooseReportPath = [&](const QString&) {
      // The user who keeps the files gives up when asked for another name.
      return ++choices == 1 || replace ? folder.filePath("report") : QString();
    };
    services.ask = [&](const QString& question) {
      questions << question;
      return replace;
    };
    Connected bench(services);
    QFile earlier(folder.filePath(existing));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    TypeThenStop(bench, {"5"});
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions[0].contains(folder.filePath(existing)), qPrintable(questions[0]));
    QCOMPARE(questions[0].count(folder.path()), 1);  // only the file that exists
    QCOMPARE(Connected::Text(folder.filePath(existing)) == "earlier", !replace);
    QCOMPARE(QFile::exists(folder.filePath("report.html")), replace || existing == "report.html");
    // Files kept: the report still goes under its own name, and says where.
    auto* saved = bench.Summary()->findChild<QLabel*>(QStringLiteral("SavedLabel"));
    QCOMPARE(saved->text().contains(folder.filePath("report.html")), replace);
    QCOMPARE(saved->text().contains(bench.folder.filePath("tolva-check-")), !replace);
  }

  // The walk stays beside the window: the schematic can be opened and zoomed
  // at a step, the list, the instructions and the rings follow the steps,
  // nothing else can drive the board, and the window's stop ends the walk.
  void theWindowStaysUsableBesideTheWalk() {
    Connected bench;
    auto& w = *bench.window_;
    auto* dialog = OpenGuidedCheck(bench);
    QVERIFY(dialog != nullptr);
    QVERIFY(!dialog->isModal());
    dialog->findChild<QPushButton*>("StartButton")->click();
    auto* schematic = Find<tolva::app::DrawingView>(w, "DrawingSch");
    Find<QTabWidget>(w, "TolvaPageControl")->setCurrentIndex(1);
    const double zoom = schematic->Zoom();
    Action(w, "ActionZoomIn")->trigger();
    QVERIFY(schematic->Zoom() > zoom);
    QVERIFY(schematic->Marks().contains("TP1"));
    for (int i = 0; i < 8; ++i) In<QPushButton>(dialog, "SkipButton")->click();  // to XVcc
    QCOMPARE(Find<QListWidget>(w, "TestListBox")->currentRow(), 2);
    QVERIFY2(schematic->Marks().contains("TP7"), qPrintable(schematic->Marks().join(' ')));
    for (const char* locked : {"ActionRun", "ActionDisconnect", "ActionGuidedCheck"}) {
      QVERIFY2(!Action(w, locked)->isEnabled(), locked);
    }
    QVERIFY(!Find<QListWidget>(w, "TestListBox")->isEnabled());
    // The step's page shows what the walk set, and only shows it.
    QCOMPARE(Find<QStackedWidget>(w, "TestPageControl")->currentIndex(), 2);
    QVERIFY(Find<QRadioButton>(w, "XVccOnButton")->isChecked());
    QVERIFY(!Find<QWidget>(w, "TestRunPanel")->isHidden());
    QVERIFY(!Find<QWidget>(w, "TestRunPanel")->isEnabled());
    const auto sent = bench.board->Log().size();
    Find<QRadioButton>(w, "XVccOffButton")->click();  // disabled: nothing happens
    QCOMPARE(bench.board->Log().size(), sent);
    In<QLineEdit>(dialog, "ValueEdit")->setText("5");
    In<QPushButton>(dialog, "AcceptButton")->click();  // XVcc is on
    QVERIFY(Action(w, "ActionStop")->isEnabled());
    Action(w, "ActionStop")->trigger();
    QCOMPARE(bench.board->PinMode(14), std::uint8_t{0});
    QCOMPARE(bench.board->Log().back(), (LoggedTransfer{true, {0x04}}));
    QVERIFY(bench.ReportJson().contains("\"end\":\"stopped\""));
    QCOMPARE(w.State(), tolva::app::csConnected);
    QVERIFY(Action(w, "ActionGuidedCheck")->isEnabled());
    QVERIFY(schematic->Marks().isEmpty());
    QVERIFY(Find<QWidget>(w, "TestRunPanel")->isHidden());
    QVERIFY(Find<QWidget>(w, "TestRunPanel")->isEnabled());
  }

  // The first page powers nothing: it chooses the tests and warns about
  // the sockets; leaving it sends nothing, saves nothing.
  void theFirstPagePowersNothing() {
    Connected bench;
    QString warning;
    std::size_t sentBeforeStart = 1;
    QString step;
    QWidget* dialog = OpenGuidedCheck(bench);
    QVERIFY(dialog != nullptr);
    warning = dialog->findChild<QLabel*>("WarningLabel")->text();
    for (const char* test : {"Test_vcc", "Test_xvcc", "Test_xvpp", "Test_pin", "Test_x1"}) {
      dialog->findChild<QCheckBox*>(test)->setChecked(false);
    }
    sentBeforeStart = bench.board->Log().size();
    dialog->findChild<QPushButton*>("StartButton")->click();
    step = In<QLabel>(dialog, "StepLabel")->text();
    In<QPushButton>(dialog, "StopButton")->click();
    QVERIFY2(warning.contains("X1") && warning.contains("X2"), qPrintable(warning));
    QCOMPARE(sentBeforeStart, std::size_t{0});
    QVERIFY2(step.startsWith("Vpp 5.00 V"), qPrintable(step));
    QVERIFY(bench.ReportJson().contains("\"steps\":4,"));
    // Leaving from the first page: nothing sent, no report, no summary.
    QFile::remove(bench.folder.filePath("report.json"));
    delete bench.Summary();
    bench.board->ClearLog();
    dialog = OpenGuidedCheck(bench);
    QVERIFY(dialog != nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(bench.board->Log().empty());
    QVERIFY(bench.ReportJson().isEmpty());
    QVERIFY(bench.Summary() == nullptr);
    QCOMPARE(bench.window_->State(), tolva::app::csConnected);
  }

  // A stray Escape does not end the walk unasked; a yes ends it, idle.
  void escapeAsksBeforeStopping() {
    QStringList questions;
    bool stop = false;
    tolva::app::WindowServices services;
    services.ask = [&](const QString& question) {
      questions << question;
      return stop;
    };
    Connected bench(services);
    bool walking = false;
    GuidedCheck(bench, [&](QWidget* dialog) {
      QTest::keyClick(dialog, Qt::Key_Escape);
      walking = dialog->isVisible() && bench.board->VccCode() != 0;
      stop = true;
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QVERIFY(walking);
    QCOMPARE(questions.size(), 2);
    QCOMPARE(bench.board->VccCode(), 0);
    QCOMPARE(bench.board->Log().back(), (LoggedTransfer{true, {0x04}}));
    QVERIFY(bench.ReportJson().contains("\"end\":\"stopped\""));
  }

  // A cancelled save dialog keeps the readings: the report goes under its
  // own name, the summary names it and opens it and its folder.
  void aCancelledSaveKeepsTheReport() {
    tolva::app::WindowServices services;
    services.chooseReportPath = [](const QString&) { return QString(); };
    Connected bench(services);
    TypeThenStop(bench, {"5"});
    const QStringList saved = QDir(bench.folder.path()).entryList({"tolva-check-*.json"});
    QCOMPARE(saved.size(), 1);
    const QString html = bench.folder.filePath(QString(saved[0]).replace(".json", ".html"));
    auto* label = bench.Summary()->findChild<QLabel*>(QStringLiteral("SavedLabel"));
    QVERIFY2(label->text().contains(html), qPrintable(label->text()));
    bench.Summary()->findChild<QPushButton*>(QStringLiteral("OpenReportButton"))->click();
    bench.Summary()->findChild<QPushButton*>(QStringLiteral("OpenFolderButton"))->click();
    QCOMPARE(bench.openedUrls,
             (std::vector<QUrl>{QUrl::fromLocalFile(html),
                                QUrl::fromLocalFile(QFileInfo(html).absolutePath())}));
  }

  // The window runs with the user's locale; its reports are valid JSON of
  // the schema all the same. The test scripts generate these locales.
  void savedReportsValidateInEveryLocale_data() {
    QTest::addColumn<QString>("locale");
#ifdef _WIN32
    QTest::newRow("C") << "C";  // the Windows programs keep the C locale
#else
    QTest::newRow("C") << "C.UTF-8";
    QTest::newRow("German") << "de_DE.UTF-8";
    QTest::newRow("Russian") << "ru_RU.UTF-8";
#endif
  }
  void savedReportsValidateInEveryLocale() {
    QFETCH(QString, locale);
    const std::string before = std::setlocale(LC_ALL, nullptr);
    QVERIFY2(std::setlocale(LC_ALL, qPrintable(locale)) != nullptr, qPrintable(locale));
    QLocale::setDefault(QLocale(locale.left(5)));
    tolva::app::WindowServices services;
    services.diagnose = [](const std::string&) { return DoctorFindings(); };
    Connected bench(services);
    TypeThenStop(bench, {"4,98", "2,04"});
    std::setlocale(LC_ALL, before.c_str());
    const QString json = bench.ReportJson();
    QVERIFY2(json.contains("\"measured\":4.980,"), qPrintable(json.left(900)));
    QVERIFY2(json.contains("\"fix\":\"sudo tee /etc/x <<'RULE'\\nRULE\""), qPrintable(json));
#ifndef _WIN32  // Wine cannot start the build machine's python3
    const QString errors = SchemaErrors(bench.folder.filePath("report.json"));
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
#endif
  }

  // The doctor's findings go into the report, as rows of their own section;
  // with the virtual board they would describe another board and are left out.
  void reportCarriesTheDoctorsFindings() {
    for (const bool virtualBoard : {false, true}) {
      tolva::app::WindowServices services;
      std::vector<std::string> asked;
      services.diagnose = [&asked](const std::string& portInUse) {
        asked.push_back(portInUse);
        return DoctorFindings();
      };
      services.virtualBoard = virtualBoard;
      Connected bench(services);
      TypeThenStop(bench, {"5"});
      const QString html = Connected::Text(bench.folder.filePath("report.html"));
      const QString json = bench.ReportJson();
      if (virtualBoard) {
        QVERIFY(asked.empty());
        QVERIFY2(json.contains("\"connection\":[]"), qPrintable(json));
        QVERIFY(!html.contains(QStringLiteral("Подключение к компьютеру")));
        continue;
      }
      // The port the window holds is named, so that the doctor does not find it held.
      QCOMPARE(asked, (std::vector<std::string>{"USB"}));
      QVERIFY2(html.contains(QStringLiteral("Подключение к компьютеру")), qPrintable(html));
      QVERIFY2(
          html.contains(QStringLiteral("<td>неполадка</td><td>правило udev</td><td>&lt;нет&gt;<br>"
                                       "/dev/bus/usb/001/002<br>группа plugdev</td>")),
          qPrintable(html));
      QVERIFY2(json.contains("\"verdict\":\"problem\""), qPrintable(json));
    }
  }

  // Compared with an earlier report, printed as PDF: the comparison is on
  // the screen at the end and in the PDF, with the board and the verdicts.
  void comparedAndSavedAsPdf() {
    QTemporaryDir folder;
    tolva::app::WindowServices services;
    services.chooseEarlierReport = [&] { return folder.filePath("earlier.json"); };
    Connected bench(services);
    // The earlier walk: both Vcc 5 V readings in tolerance.
    TypeThenStop(bench, {"5", "2.04"});
    QVERIFY(QFile::copy(bench.folder.filePath("report.json"), folder.filePath("earlier.json")));
    delete bench.Summary();
    QString compared;
    GuidedCheck(bench, [&](QWidget* dialog) {
      In<QPushButton>(dialog, "CompareButton")->click();
      compared = In<QLabel>(dialog, "CompareLabel")->text();
      In<QLineEdit>(dialog, "NoteEdit")->setText(QStringLiteral("после замены R1"));
      for (const char* value : {"5", "2.3"}) {
        In<QLineEdit>(dialog, "ValueEdit")->setText(QString::fromLatin1(value));
        In<QPushButton>(dialog, "AcceptButton")->click();
      }
      In<QPushButton>(dialog, "StopButton")->click();
    });
    QVERIFY2(compared.contains("earlier.json"), qPrintable(compared));
    const QString json = bench.ReportJson();
    QVERIFY(json.contains("\"note\":\"после замены R1\""));
    QVERIFY(json.contains("\"change\":\"verdict_changed\""));
    const QString shown = bench.Summary()
                              ->findChild<QPlainTextEdit*>(QStringLiteral("ComparisonText"))
                              ->toPlainText();
    QVERIFY2(
        shown.contains(QStringLiteral("прежде 2.04 V (в допуске), теперь 2.30 V (вне допуска)")),
        qPrintable(shown));

    // scripts/report-screenshot pictures this PDF for the README.
    const QString pdf = qEnvironmentVariableIsSet("TOLVA_REPORT_PDF")
                            ? qEnvironmentVariable("TOLVA_REPORT_PDF")
                            : folder.filePath("report.pdf");
    bench.pdfPath = pdf;
    bench.Summary()->findChild<QPushButton*>(QStringLiteral("PdfButton"))->click();
    QVERIFY2(bench.suggestions.last().endsWith(".pdf"), qPrintable(bench.suggestions.last()));
    QFile written(pdf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(5) == "%PDF-");
#ifdef _WIN32
    QSKIP("Wine cannot start the build machine's pdftotext");
#endif
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    // Words a narrow column may wrap are looked for one by one.
    for (const char* wanted : {"Norvalis-Tolva версия 1.2.3", "Прежде", "изменилась",
                               "после замены R1", "Итог: есть шаги вне допуска"}) {
      QVERIFY2(words.contains(QString::fromUtf8(wanted)), wanted);
    }
  }
};

QTEST_MAIN(GuidedCheckWindowTest)
#include "guided_check_window_test.moc"
