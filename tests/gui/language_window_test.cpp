// The window in the interface language chosen at start-up: the setting in
// the user's settings file, the language module beside the program, and
// what the module changes (layout texts and pictures, resource strings) and
// what it never changes (instruction documents, texts set by the code,
// messages).

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <optional>

#include "app/guided_check_dialog.h"
#include "app/interface_language.h"
#include "app/interface_locale.h"
#include "app/qt_report_translator.h"
#include "app/translated_resource_strings.h"
#include "platform/system_locale.h"
#include "window_bench.h"

using tolva::app::InterfaceLanguage;
using tolva::app::TfTolvaDuzere;
using tolva::testing::Action;
using tolva::testing::Bench;
using tolva::testing::Find;

namespace {

// The program's file, placed in a folder of the test's own.
class PlacedProgramFile final : public tolva::platform::ProgramFile {
 public:
  // Stands in for the program's location, so the language looks for its modules in the test's bin
  // folder.
  explicit PlacedProgramFile(std::string path) : path_(std::move(path)) {}
  // The index argument is ignored; every call returns the same path.
  std::optional<std::string> Path(std::size_t) override { return path_; }

 private:
  std::string path_;
};

// Renders an icon the same way as the window icon check, so two icons can be compared pixel for
// pixel.
QImage IconImage(const QIcon& icon) {
  return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

// The program's file as each system names it: the modules are named after it.
#ifdef _WIN32
const QString kProgramName = QStringLiteral("tolva-duzere.exe");
#else
// The path handed to PlacedProgramFile ends in this name. The module names in the data rows, such
// as "tolva-duzere.EN", start with the same stem.
const QString kProgramName = QStringLiteral("tolva-duzere");
#endif

class LanguageWindowTest : public QObject {
  Q_OBJECT

 private:
  // One scratch folder serves the whole test case. StartWith wipes it and rebuilds its config and
  // bin subfolders on each call.
  QTemporaryDir scratch_;

  // The user's settings as the program reads them: the registry on Windows,
  // a settings file of the test's own elsewhere.
  void WriteLocaleSetting(int locale) {
#ifdef _WIN32
    // On Windows the locale goes into the current user's registry key, stored as the decimal text
    // of the number.
    QSettings settings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Zelmo\\Norvalis"),
                       QSettings::NativeFormat);
    settings.setValue(QStringLiteral("Locale/LocaleID"), QString::number(locale));
    // sync makes the write happen now, so status() can report a failure. qFatal stops the run,
    // because every later check would read the wrong setting.
    settings.sync();
    if (settings.status() != QSettings::NoError) qFatal("cannot write the settings");
#else
    // The file is written in INI form by hand, under the config folder that StartWith creates
    // before calling this.
    QFile settings(scratch_.filePath(QStringLiteral("config/Zelmo/Norvalis.conf")));
    if (!settings.open(QIODevice::WriteOnly)) qFatal("cannot write the settings");
    settings.write(QStringLiteral("[Locale]\nLocaleID=%1\n").arg(locale).toUtf8());
    settings.close();
    // Pointing XDG_CONFIG_HOME at the scratch folder makes later settings reads in this process
    // find the file written above. The variable stays set for later test functions.
    qputenv("XDG_CONFIG_HOME", scratch_.filePath(QStringLiteral("config")).toUtf8());
#endif
  }

  // The settings hold `locale`; beside the program lie the given modules.
  std::unique_ptr<InterfaceLanguage> StartWith(int locale, const QStringList& modules) {
    // Clearing everything first means no settings or modules from an earlier test remain, and lets
    // QFile::copy below succeed, since copy fails if the target already exists. The order matters:
    // the folders, then the setting, then the modules, and only then InterfaceLanguage, which
    // reads them.
    QDir(scratch_.path()).removeRecursively();
    QDir().mkpath(scratch_.filePath(QStringLiteral("config/Zelmo")));
    QDir().mkpath(scratch_.filePath(QStringLiteral("bin")));
    WriteLocaleSetting(locale);
    for (const QString& module : modules) {
      // Each entry has the form "target=source". For "tolva-duzere.EN=/x/module", name is
      // "tolva-duzere.EN" and source is "/x/module". The source is copied into bin under that
      // name.
      const auto [source, name] =
          std::pair(module.section(QLatin1Char('='), 1), module.section(QLatin1Char('='), 0, 0));
      if (!QFile::copy(source, scratch_.filePath(QStringLiteral("bin/") + name))) {
        qFatal("cannot place the module %s", qPrintable(source));
      }
    }
    // The system's own locale services are used, with only the program-file service replaced.
    auto services = tolva::platform::CreateSystemLocaleServices();
    services.program = std::make_unique<PlacedProgramFile>(
        scratch_.filePath(QStringLiteral("bin/") + kProgramName).toStdString());
    // Callers keep the returned object alive while windows open; theModuleGoesWithTheLanguage
    // checks what happens once it is gone.
    return std::make_unique<InterfaceLanguage>(std::move(services));
  }

  // Eleven texts taken from across the layout: menus, actions, list items, a label, tabs, a combo
  // item, a radio button and a caption.
  struct Texts {
    QString menu, scan, exitItem, firstTest, lastTest, listLabel, firstTab, lastTab, signal, on,
        halt;
  };
  static Texts LayoutTexts(TfTolvaDuzere& window) {
    // The reads below need at least six list items and three tabs.
    window.PrepareTestPages();
    auto* list = Find<QListWidget>(window, "TestListBox");
    auto* tabs = Find<QTabWidget>(window, "TolvaPageControl");
    return {Find<QMenu>(window, "MenuActions")->title(),
            Action(window, "ActionScanUsb")->text(),
            Action(window, "MenuItemExit")->text(),
            list->item(0)->text(),
            list->item(5)->text(),
            Find<QLabel>(window, "TestListBoxLabel")->text(),
            tabs->tabText(0),
            tabs->tabText(2),
            Find<QComboBox>(window, "PinNameComboBox")->itemText(1),
            Find<QRadioButton>(window, "XVccOnButton")->text(),
            Find<QLabel>(window, "TestHaltCaption")->text()};
  }
  // The order here must match the expected lists in englishLayoutWithRussianDocumentsAndMessages
  // and russianWithoutAModule.
  static QStringList AsList(const Texts& t) {
    return {t.menu,     t.scan,    t.exitItem, t.firstTest, t.lastTest, t.listLabel,
            t.firstTab, t.lastTab, t.signal,   t.on,        t.halt};
  }

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale::c());
    // Every test places its settings and modules in this folder, so nothing can run if it could
    // not be created.
    QVERIFY(scratch_.isValid());
  }

  // The layout, the Help menu and the resource strings come from the English module. The built-in
  // introduction and the status texts set by the code stay Russian.
  void englishLayoutWithRussianDocumentsAndMessages() {
    const auto language =
        StartWith(2057, {QStringLiteral("tolva-duzere.EN=" TOLVA_ENGLISH_MODULE)});
    // LocaleId reports back the value written to the settings.
    QCOMPARE(language->LocaleId(), 2057);
    QVERIFY(language->ModuleInstalled());
    Bench bench;
    bench.AttachVirtualBoard();
    TfTolvaDuzere& window = bench.Open();
    QCOMPARE(AsList(LayoutTexts(window)),
             (QStringList{"&Actions", "&Find programmer", "E&xit the program", "Vcc voltage",
                          "Input X1", "Test list:", "Testing", "Assembly drawing",
                          "Signal MOSI/RXD", "On", "No test is running"}));
    QCOMPARE(Find<QMenu>(window, "MenuHelp")->title(), QStringLiteral("&Help"));
    QCOMPARE(Action(window, "ActionAbout")->text(), QStringLiteral("&About..."));
    // The introduction is built into the program, whatever the language.
    QVERIFY(Find<QTextBrowser>(window, "InfoText")
                ->toPlainText()
                .contains(QStringLiteral("Установить связь")));
    // Texts the code sets stay as they are.
    Action(window, "ActionConnect")->trigger();
    QCOMPARE(window.State(), tolva::app::csConnected);
    QCOMPARE(Find<QLabel>(window, "StatusUsbState")->text(), QStringLiteral("подключен"));
    QCOMPARE(Find<QLabel>(window, "StatusPgmModel")->text(),
             QStringLiteral("Norvalis-Tolva версия 1.2.3, зарузчик 2.1"));
    // The resource strings come from the module; English has them as they are.
    const tolva::app::TranslatedResourceStrings strings;
    QCOMPARE(strings.Pattern(tolva::link::ResourceString::kPortUnavailable),
             std::string("NVIO.DLL - Port %s is not available."));
  }

  // With the English module the guided check and its report are English
  // throughout, as the window around them.
  void guidedCheckInTheInterfaceLanguage() {
    const auto language =
        StartWith(2057, {QStringLiteral("tolva-duzere.EN=" TOLVA_ENGLISH_MODULE)});
    const tolva::app::QtReportTranslator reportTexts;
    QTemporaryDir folder;
    tolva::app::WindowServices services;
    // Replaces the report file chooser with a fixed path. The check further down opens the result
    // as report.html.
    services.chooseReportPath = [&](const QString&) { return folder.filePath("report"); };
    Bench bench;
    bench.AttachVirtualBoard();
    TfTolvaDuzere& window = bench.Open(services);
    Action(window, "ActionConnect")->trigger();
    QStringList shown;
    Action(window, "ActionGuidedCheck")->trigger();
    // The guided check dialog is looked up as a child of the main window.
    auto* dialog = window.findChild<tolva::app::GuidedCheckDialog*>();
    QVERIFY(dialog != nullptr);
    dialog->findChild<QPushButton*>("StartButton")->click();
    shown << dialog->windowTitle() << dialog->findChild<QLabel*>("StepLabel")->text();
    // Entering 5 against an expected 5.00 V ± 0.17 V gives the "within tolerance" result.
    dialog->findChild<QLineEdit*>("ValueEdit")->setText("5");
    dialog->findChild<QPushButton*>("AcceptButton")->click();
    shown << dialog->findChild<QLabel*>("ResultLabel")->text();
    // Stopping after a single step leaves the report with an incomplete verdict.
    dialog->findChild<QPushButton*>("StopButton")->click();
    QCOMPARE(shown, (QStringList{"Guided check",
                                 "Vcc 5.00 V: measure TP1 (Vcc output); expected 5.00 V ± 0.17 V",
                                 "Step 1: 5.00 V — within tolerance."}));
    QFile html(folder.filePath("report.html"));
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    QVERIFY(page.contains("<h1>Norvalis-Tolva bring-up report</h1>"));
    QVERIFY(page.contains("<b>Verdict: incomplete</b>"));
  }

  // Qt's own texts follow the interface: the save dialog's buttons and labels
  // are Russian in the Russian interface and English with the English module.
  void qtOwnTextsSpeakTheInterfaceLanguage_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("Russian") << false;
    QTest::newRow("English module") << true;
  }
  // Runs once for each data row. The Russian row is skipped where Qt's translation catalogues are
  // absent.
  void qtOwnTextsSpeakTheInterfaceLanguage() {
    QFETCH(bool, english);
    const auto language =
        english ? StartWith(2057, {QStringLiteral("tolva-duzere.EN=" TOLVA_ENGLISH_MODULE)})
                : StartWith(1049, {});
    // The checks below expect this object to switch both Qt's own texts and the default QLocale:
    // the decimal point is compared at the end of this test.
    const tolva::app::InterfaceLocale locale(*language);
    if (!english && !locale.QtTextsTranslated()) {
      QSKIP("Qt's catalogues are not installed here (qt6-translations-l10n)");
    }
    // Qt's own dialog, not the native one, so its buttons and labels exist as child widgets that
    // can be found.
    QFileDialog dialog(nullptr, QStringLiteral("report"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList texts;
    for (auto* button : dialog.findChildren<QPushButton*>()) {
      // Only buttons with text that would show in the dialog are collected.
      if (!button->text().isEmpty() && button->isVisibleTo(&dialog)) texts << button->text();
    }
    for (auto* label : dialog.findChildren<QLabel*>()) {
      if (!label->text().isEmpty()) texts << label->text();
    }
    // At least four texts are required, so a nearly empty dialog cannot pass.
    QVERIFY(texts.size() >= 4);
    // Covers the Cyrillic block U+0400 to U+04FF. Each text must contain Cyrillic exactly when the
    // Russian interface is active.
    const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (const QString& text : texts) {
      QVERIFY2(text.contains(cyrillic) != english, qPrintable(texts.join(" | ")));
    }
    QCOMPARE(QLocale().decimalPoint(), english ? QStringLiteral(".") : QStringLiteral(","));
  }

  void connectMessagesStayRussian() {
    const auto language =
        StartWith(2057, {QStringLiteral("tolva-duzere.EN=" TOLVA_ENGLISH_MODULE)});
    Bench bench;
    bench.AttachVirtualBoard();
    // The driver fault makes connecting fail, so the window shows a message through
    // bench.messages. It stays Russian even with the English module installed.
    bench.drivers->Faults().winUsbMissing = true;
    TfTolvaDuzere& window = bench.Open();
    Action(window, "ActionConnect")->trigger();
    QCOMPARE(bench.messages.shown,
             std::vector<std::string>{"Не могу установить связь с программатором."});
  }

  // Four cases that must all end with no module installed: no module at all, an English module
  // under 1049, 1033 with the English module, and a .RUS file that is not a resource file.
  void russianWithoutAModule_data() {
    QTest::addColumn<int>("locale");
    QTest::addColumn<QStringList>("modules");
    QTest::newRow("1049, no .RUS or .RU") << 1049 << QStringList{};
    QTest::newRow("1049, only an English module")
        << 1049 << QStringList{QStringLiteral("tolva-duzere.EN=" TOLVA_ENGLISH_MODULE)};
    QTest::newRow("1033 keeps the built-in texts")
        << 1033 << QStringList{QStringLiteral("tolva-duzere.EN=" TOLVA_ENGLISH_MODULE)};
    QTest::newRow("a module that is no resource file")
        << 1049 << QStringList{QStringLiteral("tolva-duzere.RUS=" TOLVA_SOURCE_DIR "/README.md")};
  }
  void russianWithoutAModule() {
    QFETCH(int, locale);
    QFETCH(QStringList, modules);
    const auto language = StartWith(locale, modules);
    // LocaleId still reports the setting even though no module was taken.
    QCOMPARE(language->LocaleId(), locale);
    QVERIFY(!language->ModuleInstalled());
    Bench bench;
    TfTolvaDuzere& window = bench.Open();
    QCOMPARE(
        AsList(LayoutTexts(window)),
        (QStringList{"&Действия", "&Искать программатор", "Вы&йти из программы", "Напряжение Vcc",
                     "Вход X1", "Список тестов:", "Тестирование", "Монтажная схема",
                     "Сигнал MOSI/RXD", "Включен", "Нет выполняющихся тестов"}));
  }

  // A module's texts and pictures replace the built-in ones of the same
  // name, and what it lacks stays built in; a document in it is never used.
  void moduleReplacesWhatItHasButNotDocuments() {
    // The built-in icons are captured in an inner block whose Bench and window are gone before the
    // module is placed.
    QImage builtInScan;
    QImage builtInConnect;
    {
      Bench bench;
      TfTolvaDuzere& window = bench.Open();
      builtInScan = IconImage(Action(window, "ActionScanUsb")->icon());
      builtInConnect = IconImage(Action(window, "ActionConnect")->icon());
    }
    // The test module is placed with the .RU suffix under locale 1049.
    const auto language = StartWith(1049, {QStringLiteral("tolva-duzere.RU=" TOLVA_TEST_MODULE)});
    QVERIFY(language->ModuleInstalled());
    Bench bench;
    TfTolvaDuzere& window = bench.Open();
    // The module's own English text replaces the built-in one, even though the locale is 1049.
    QCOMPARE(Action(window, "ActionScanUsb")->text(), QStringLiteral("&Find programmer"));
    QCOMPARE(Action(window, "ActionExit")->text(), QStringLiteral("Выйти"));
    const tolva::app::TranslatedResourceStrings strings;
    QCOMPARE(strings.Pattern(tolva::link::ResourceString::kPortUnavailable),
             std::string("Порт %s занят или отсутствует."));
    // The module has no kCanNotLink entry, so the built-in pattern stays.
    QCOMPARE(strings.Pattern(tolva::link::ResourceString::kCanNotLink),
             std::string("Can not link %s [%s]"));
    const QImage scan = IconImage(Action(window, "ActionScanUsb")->icon());
    // The module's scan picture differs from the built-in one and equals the resource image
    // icon_05. The connect picture, which the module lacks, stays built in.
    QVERIFY(scan != builtInScan);
    QCOMPARE(scan, IconImage(QIcon(QStringLiteral(":/icons/icon_05.png"))));
    QCOMPARE(IconImage(Action(window, "ActionConnect")->icon()), builtInConnect);
    // The phrase comes from a document inside the module, which must not appear in the
    // introduction.
    QVERIFY(!Find<QTextBrowser>(window, "InfoText")
                 ->toPlainText()
                 .contains(QStringLiteral("must not replace")));
  }

  // The module stays until the program ends; then the built-in texts are back.
  void theModuleGoesWithTheLanguage() {
    {
      // The language object is destroyed at the end of this block, before the window opens.
      const auto language =
          StartWith(2057, {QStringLiteral("tolva-duzere.EN=" TOLVA_ENGLISH_MODULE)});
    }
    Bench bench;
    TfTolvaDuzere& window = bench.Open();
    QCOMPARE(Action(window, "ActionScanUsb")->text(), QStringLiteral("&Искать программатор"));
  }
};

// QTEST_MAIN creates the application and runs each private slot, with the moc include supplying
// the Q_OBJECT code for this class.
QTEST_MAIN(LanguageWindowTest)
#include "language_window_test.moc"
