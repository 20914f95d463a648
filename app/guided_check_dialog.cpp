/*
 * Walks the user through the bring-up steps of the report it is given, one step at a time. The
 * start page picks the tests, and the Start button drops the other tests' steps from
 * `report_.steps`. Each step then has `walk_` start its test and set the board. A value comes from
 * the board's X1 input, a settled meter reading or a typed number, and it is judged into the
 * step's record. `Next` advances `index_` until `Finish` runs once: it idles the board, hands the
 * report to the save callback and closes the dialog. The callbacks set by the `On…` methods are
 * optional, and each use checks for them.
 */
#include "app/guided_check_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/busy_cursor.h"
#include "app/guided_meter_panel.h"
#include "app/meter_feed.h"
#include "host/report_files.h"
#include "link/link_facade.h"

namespace tolva::app {

namespace {

// Volts steps read as "expected ± tolerance"; every other measure shows only the expected value.
QString Expectation(const protocol::BringUpStep& step) {
  QString text = QString::fromStdString(protocol::ValueText(step, step.expected));
  if (step.measure == protocol::Measure::kVolts) {
    text +=
        QStringLiteral(" ± ") + QString::fromStdString(protocol::ValueText(step, step.tolerance));
  }
  return text;
}

// With auto-default off, a focused button does not become the default, so Enter goes only to the
// button made default explicitly (Start, then Accept).
QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// The Build methods create every button before the button row adds them, so the connections below
// come after them. The meter widgets exist only when a meter feed is given.
GuidedCheckDialog::GuidedCheckDialog(protocol::CommandSet& commands, link::LinkFacade& link,
                                     protocol::BringUpReport report,
                                     std::function<void(const protocol::BringUpReport&)> saveReport,
                                     MeterFeed* meter, QWidget* parent)
    : QDialog(parent),
      link_(link),
      walk_(commands),
      report_(std::move(report)),
      saveReport_(std::move(saveReport)),
      meter_(meter) {
  setWindowTitle(tr("Пошаговая проверка"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildStartPage());
  layout->addWidget(BuildStepPage());
  layout->addLayout(BuildExtras());
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(StartButton);
  buttons->addWidget(AcceptButton);
  buttons->addWidget(SkipButton);
  buttons->addStretch();
  buttons->addWidget(StopButton);
  layout->addLayout(buttons);
  // As wide as a step's text reads well; as high as the wrapped texts need.
  setMinimumWidth(560);
  connect(StartButton, &QPushButton::clicked, this, &GuidedCheckDialog::StartButtonClick);
  connect(AcceptButton, &QPushButton::clicked, this, &GuidedCheckDialog::AcceptButtonClick);
  connect(SkipButton, &QPushButton::clicked, this, &GuidedCheckDialog::SkipButtonClick);
  connect(StopButton, &QPushButton::clicked, this, &GuidedCheckDialog::StopButtonClick);
  connect(CompareButton, &QPushButton::clicked, this, &GuidedCheckDialog::CompareButtonClick);
  // MeterButton, MeterPanel and MeterLabel are null without a meter feed, so their connections and
  // `ShowMeterConnection` are made only here.
  if (meter_ != nullptr) {
    connect(MeterButton, &QPushButton::clicked, this, [this] {
      if (chooseMeter_) chooseMeter_();
    });
    connect(meter_, &MeterFeed::ConnectionChanged, this, &GuidedCheckDialog::ShowMeterConnection);
    connect(meter_, &MeterFeed::Lost, this, &GuidedCheckDialog::MeterLost);
    connect(MeterPanel, &GuidedMeterPanel::Judged, this,
            [this](double value) { Judge(value, true); });
    ShowMeterConnection();
  }
  // Enter in the value field reaches the default button, which accepts the
  // step: the field's own returnPressed would accept a second one.
  for (QWidget* control : {static_cast<QWidget*>(ValueEdit), static_cast<QWidget*>(AcceptButton),
                           static_cast<QWidget*>(SkipButton), static_cast<QWidget*>(StopButton)}) {
    // The filter swallows only auto-repeated Enter presses on these controls; every other event
    // passes on.
    control->installEventFilter(this);
  }
  ShowStartPage();
}

// Before anything is powered: which tests, what to take off the board, and
// where the report will go.
QWidget* GuidedCheckDialog::BuildStartPage() {
  StartPage = new QWidget(this);
  StartPage->setObjectName(QStringLiteral("StartPage"));
  auto* layout = new QVBoxLayout(StartPage);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* warning = new QLabel(
      tr("Выньте все микросхемы из разъёмов X1 и X2: на их выводы будет подано до 13 V."),
      StartPage);
  warning->setObjectName(QStringLiteral("WarningLabel"));
  warning->setWordWrap(true);
  warning->setStyleSheet(QStringLiteral("font-weight: bold"));
  layout->addWidget(warning);
  layout->addWidget(new QLabel(tr("Тесты:"), StartPage));
  // One check box per entry of `kBringUpTests`, in that order; `ChosenPages` relies on box i
  // matching entry i. Unchecking the last box disables Start.
  for (const auto& test : protocol::kBringUpTests) {
    auto* box = new QCheckBox(QString::fromStdString(protocol::TitleOf(test.page)), StartPage);
    box->setObjectName(QStringLiteral("Test_") +
                       QString::fromUtf8(test.key.data(), static_cast<int>(test.key.size())));
    box->setChecked(true);
    connect(box, &QCheckBox::toggled, this,
            [this] { StartButton->setEnabled(!ChosenPages().empty()); });
    TestBoxes.push_back(box);
    layout->addWidget(box);
  }
  if (meter_ != nullptr) {
    MeterLabel = new QLabel(StartPage);
    MeterLabel->setObjectName(QStringLiteral("MeterLabel"));
    MeterLabel->setWordWrap(true);
    MeterButton = Button(tr("Мультиметр…"), "MeterButton", StartPage);
    auto* row = new QHBoxLayout;
    row->addWidget(MeterLabel, 1);
    row->addWidget(MeterButton);
    layout->addLayout(row);
  }
  auto* report = new QLabel(
      tr("Когда проверка закончится или будет остановлена, программа спросит, куда сохранить "
         "отчёт (HTML и JSON); без ответа он сохранится в папку документов."),
      StartPage);
  report->setWordWrap(true);
  layout->addWidget(report);
  // Parented to the dialog, not the start page, so it sits in the button row and is hidden
  // separately when the walk starts.
  StartButton = Button(tr("Начать"), "StartButton", this);
  return StartPage;
}

QWidget* GuidedCheckDialog::BuildStepPage() {
  StepPage = new QWidget(this);
  auto* layout = new QVBoxLayout(StepPage);
  layout->setContentsMargins(0, 0, 0, 0);
  ProgressLabel = new QLabel(StepPage);
  StepLabel = new QLabel(StepPage);
  StepLabel->setWordWrap(true);
  StepLabel->setObjectName(QStringLiteral("StepLabel"));
  ValueEdit = new QLineEdit(StepPage);
  ValueEdit->setObjectName(QStringLiteral("ValueEdit"));
  ResultLabel = new QLabel(StepPage);
  ResultLabel->setObjectName(QStringLiteral("ResultLabel"));
  ResultLabel->setWordWrap(true);
  // The meter panel, when there is one, is placed between the step's text and the value field.
  for (QWidget* w : std::initializer_list<QWidget*>{ProgressLabel, StepLabel}) {
    layout->addWidget(w);
  }
  if (meter_ != nullptr) {
    MeterPanel = new GuidedMeterPanel(*meter_, StepPage);
    layout->addWidget(MeterPanel);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{ValueEdit, ResultLabel}) {
    layout->addWidget(w);
  }
  // These too belong to the button row, outside the step page.
  AcceptButton = Button(tr("Принять"), "AcceptButton", this);
  SkipButton = Button(tr("Пропустить"), "SkipButton", this);
  StopButton = Button(tr("Остановить"), "StopButton", this);
  return StepPage;
}

// The note and the comparison, on both pages.
QLayout* GuidedCheckDialog::BuildExtras() {
  NoteEdit = new QLineEdit(this);
  NoteEdit->setObjectName(QStringLiteral("NoteEdit"));
  NoteEdit->setPlaceholderText(tr("Заметка в отчёт (необязательно)"));
  CompareButton = Button(tr("Сравнить с отчётом…"), "CompareButton", this);
  CompareLabel = new QLabel(this);
  CompareLabel->setObjectName(QStringLiteral("CompareLabel"));
  CompareLabel->setWordWrap(true);
  auto* row = new QHBoxLayout;
  row->addWidget(NoteEdit, 1);
  row->addWidget(CompareButton);
  auto* extras = new QVBoxLayout;
  extras->addLayout(row);
  extras->addWidget(CompareLabel);
  return extras;
}

// Stop stays visible on the start page; pressed there, `Finish` sees the walk not started and
// closes without a report.
void GuidedCheckDialog::ShowStartPage() {
  StepPage->hide();
  AcceptButton->hide();
  SkipButton->hide();
  StartButton->setDefault(true);
  StartButton->setFocus();
  adjustSize();
}

// Example: with boxes 0 and 2 checked, the pages of `kBringUpTests[0]` and `kBringUpTests[2]` are
// returned, in that order.
std::vector<protocol::TestPage> GuidedCheckDialog::ChosenPages() const {
  std::vector<protocol::TestPage> pages;
  for (std::size_t i = 0; i < TestBoxes.size(); ++i) {
    if (TestBoxes[i]->isChecked()) pages.push_back(protocol::kBringUpTests[i].page);
  }
  return pages;
}

// Repeated clicks, or a click after the walk has ended, do nothing. Nothing checked means nothing
// starts.
void GuidedCheckDialog::StartButtonClick() {
  if (started_ || finished_) return;
  const auto pages = ChosenPages();
  if (pages.empty()) return;
  // Steps of unchosen tests leave the report entirely, so `index_` and the "step N of M" count run
  // over the chosen ones only.
  std::erase_if(report_.steps, [&pages](const protocol::StepRecord& record) {
    return std::find(pages.begin(), pages.end(), record.step->page) == pages.end();
  });
  started_ = true;
  StartPage->hide();
  StartButton->hide();
  StepPage->show();
  AcceptButton->show();
  SkipButton->show();
  AcceptButton->setDefault(true);
  ShowStep();  // a board lost at once finishes the walk here
  if (!finished_) adjustSize();
}

// A dialog destroyed in the middle of its walk still leaves the board idle.
GuidedCheckDialog::~GuidedCheckDialog() {
  // `StopTest` runs even when the walk already finished or never started.
  walk_.StopTest();
}

// Checked after each batch of board commands. On a link fault the walk ends as `kLinkLost`, and
// callers must stop touching the step.
bool GuidedCheckDialog::LinkLost() {
  if (!link_.Link().LinkFault()) return false;
  Finish(protocol::WalkEnd::kLinkLost);
  return true;
}

// Runs the step's test when it starts one, and sets the board for the step.
void GuidedCheckDialog::OnTestPage(std::function<void(int page)> showPage) {
  showPage_ = std::move(showPage);
  // The step already shown is marked at once.
  if (showPage_ && started_ && !finished_ && index_ < report_.steps.size()) {
    showPage_(static_cast<int>(report_.steps[index_].step->page));
  }
}

const protocol::BringUpStep* GuidedCheckDialog::CurrentStep() const {
  // Null before Start, after the end, or when `index_` is past the last step.
  if (!started_ || finished_ || index_ >= report_.steps.size()) return nullptr;
  return report_.steps[index_].step;
}

void GuidedCheckDialog::OnCompare(std::function<QString()> chooseEarlier) {
  chooseEarlier_ = std::move(chooseEarlier);
}

// The earlier report is read at once, so a file that is not one is said
// while the user can still choose another.
void GuidedCheckDialog::CompareButtonClick() {
  // Without a chooser set, the button does nothing.
  const QString path = chooseEarlier_ ? chooseEarlier_() : QString();
  if (path.isEmpty()) return;
  protocol::EarlierReport earlier;
  std::string error;
  if (!host::ReadEarlierReportFile(path.toStdString(), earlier, error)) {
    CompareLabel->setText(tr("Не удалось сравнить: %1").arg(QString::fromStdString(error)));
    return;
  }
  CompareLabel->setText(
      tr("Сравнивается с %1 (%2)").arg(path, QString::fromStdString(earlier.date)));
  // Only a report that was read replaces the comparison; a failed read leaves any earlier choice
  // in place.
  report_.earlier = std::move(earlier);
}

// Needs `index_` to point at an existing step.
void GuidedCheckDialog::ShowStep() {
  const auto& step = *report_.steps[index_].step;
  {
    const BusyCursor busy;
    // The test restarts only when the page changes. Example: steps on Vcc, Vcc, Vpp start the Vcc
    // test at step 0, only apply at step 1, and stop it and start Vpp at step 2.
    if (index_ == 0 || report_.steps[index_ - 1].step->page != step.page) {
      walk_.StopTest();
      walk_.StartTest(step);
    }
    walk_.Apply(step);
  }
  // If the link was lost, `Finish` has already run and the dialog is closing, so nothing is shown.
  if (LinkLost()) return;
  if (showPage_) showPage_(static_cast<int>(step.page));
  // Example: `index_` 1 of three Vcc steps reads "… — шаг 2 из 3".
  ProgressLabel->setText(tr("%1 — шаг %2 из %3")
                             .arg(QString::fromStdString(protocol::TitleOf(step.page)))
                             .arg(index_ + 1)
                             .arg(report_.steps.size()));
  StepLabel->setText(QString::fromStdString(step.instruction) + tr("; ожидается ") +
                     Expectation(step));
  // X1 level steps take no typed value: the board reads the input when Accept is pressed.
  const bool level = step.measure == protocol::Measure::kX1Level;
  if (MeterPanel != nullptr) MeterPanel->Aim(&step);
  ValueEdit->clear();
  ValueEdit->setEnabled(!level);
  ShowValuePlaceholder();
  ResultLabel->setToolTip(QString());
  if (level) {
    // Nothing to type: the board reads the level itself once it is applied.
    StepLabel->setText(StepLabel->text() +
                       tr(". Подайте уровень и нажмите «Принять»: плата сама прочитает вход X1."));
    AcceptButton->setFocus();
  } else {
    ValueEdit->setFocus();
  }
}

// There are three routes to a value. An X1 step reads the board (1 or 0). An empty field with a
// meter reading takes the meter's settled value. Anything else is parsed from the field.
void GuidedCheckDialog::AcceptButtonClick() {
  if (finished_) return;
  const auto& step = *report_.steps[index_].step;
  double value = 0;
  if (step.measure == protocol::Measure::kX1Level) {
    {
      const BusyCursor busy;
      value = walk_.ReadX1() ? 1 : 0;
    }
    if (LinkLost()) return;
  } else if (ValueEdit->text().trimmed().isEmpty() && MeterPanel && MeterPanel->Reading()) {
    // Enter takes the reading that settled, even outside the tolerance.
    const auto settled = MeterPanel->Settled();
    // With no settled reading yet, the step stays as it is and nothing is judged.
    if (!settled) {
      ResultLabel->setText(
          tr("Показание ещё не установилось: держите щуп на точке или введите значение."));
      return;
    }
    Judge(*settled, true);
    return;
  } else if (!protocol::ParseReading(ValueEdit->text().toStdString(), value)) {
    ResultLabel->setText(tr("Введите измеренное значение, например 4,98."));
    ValueEdit->selectAll();  // the next value typed replaces the refused one
    return;
  }
  Judge(value, false);
}

// `fromMeter`: the value is the meter's settled reading, not one typed.
void GuidedCheckDialog::Judge(double value, bool fromMeter) {
  // The meter panel's `Judged` signal can still arrive after the walk ended, so this is guarded
  // too.
  if (finished_) return;
  auto& record = report_.steps[index_];
  protocol::JudgeStep(record, value);
  record.fromMeter = fromMeter;
  // The meter's identity is recorded once, from the first step judged from it.
  if (fromMeter && report_.meter.empty()) report_.meter = meter_->Identity().toStdString();
  const QString measured = QString::fromStdString(protocol::ValueText(*record.step, value));
  const QString source = fromMeter ? tr(" (мультиметр)") : QString();
  if (record.outcome == protocol::StepOutcome::kPass) {
    ResultLabel->setText(tr("Шаг %1: %2%3 — в допуске.").arg(index_ + 1).arg(measured, source));
  } else {
    ResultLabel->setText(tr("Шаг %1: %2%3 — вне допуска; проверьте %4.")
                             .arg(index_ + 1)
                             .arg(measured, source, QString::fromStdString(record.step->suspects)));
  }
  // The result stays in `ResultLabel` while the next step is shown, so the user sees the verdict
  // of the step just done.
  Next();
}

void GuidedCheckDialog::SkipButtonClick() {
  if (finished_) return;
  // A skipped step keeps no value; only its outcome changes.
  report_.steps[index_].outcome = protocol::StepOutcome::kSkipped;
  ResultLabel->setText(tr("Шаг %1 пропущен.").arg(index_ + 1));
  Next();
}

void GuidedCheckDialog::StopButtonClick() {
  Finish(protocol::WalkEnd::kStopped);
}

// A stray Escape must not throw the readings of a long walk away.
void GuidedCheckDialog::reject() {
  // Escape or closing the window lands here. Only a walk in progress with an ask callback set is
  // confirmed; otherwise the walk ends at once.
  if (started_ && !finished_ && ask_) {
    // Nothing is judged, and the board is not set for another step, while the user is asked.
    if (MeterPanel != nullptr) MeterPanel->Aim(nullptr);
    const bool stop =
        ask_(tr("Остановить проверку? Плата вернётся в исходное состояние, отчёт сохранит "
                "сделанные измерения."));
    if (!stop) {
      // The walk may have ended while the question was open, for example through a lost meter, so
      // the panel is re-aimed only if it is still running.
      if (MeterPanel != nullptr && !finished_) MeterPanel->Aim(report_.steps[index_].step);
      return;
    }
  }
  Finish(protocol::WalkEnd::kStopped);
}

void GuidedCheckDialog::OnChooseMeter(std::function<void()> chooseMeter) {
  chooseMeter_ = std::move(chooseMeter);
}

// The start page says whether the voltages will be read from a meter; a
// meter connected or disconnected in the middle of a step is read, or not,
// from then on.
void GuidedCheckDialog::ShowMeterConnection() {
  // Reached only with a meter feed, since the connections that call this are made only then.
  MeterLabel->setText(meter_->Connected()
                          ? tr("Мультиметр: %1. Напряжения будут прочитаны с него: "
                               "достаточно держать щуп на точке.")
                                .arg(meter_->Identity())
                          : tr("Мультиметр не подключён: измеренные значения вводятся вручную."));
  // `ShowValuePlaceholder` reads the current step, so it is called only while a step is shown.
  if (started_ && !finished_) ShowValuePlaceholder();
}

// With a meter read, a value is typed only in place of its reading.
void GuidedCheckDialog::ShowValuePlaceholder() {
  // Placeholder text: none for X1 steps, a hint to type instead while the meter is reading, or an
  // example value otherwise.
  const bool level = report_.steps[index_].step->measure == protocol::Measure::kX1Level;
  ValueEdit->setPlaceholderText(level                                 ? QString()
                                : MeterPanel && MeterPanel->Reading() ? tr("или введите значение")
                                                                      : tr("например, 4,98"));
}

// A meter that stops answering ends the walk, as the command line's does:
// the board goes idle and the report keeps what was measured.
void GuidedCheckDialog::MeterLost(const QString& why) {
  // A meter lost before Start or after the end changes nothing.
  if (!started_ || finished_) return;
  ResultLabel->setText(tr("Мультиметр перестал отвечать: %1").arg(why));
  Finish(protocol::WalkEnd::kMeterLost);
}

void GuidedCheckDialog::OnAsk(std::function<bool(const QString&)> ask) {
  ask_ = std::move(ask);
}

// `kInterrupted` ends the walk through the same path as Stop.
void GuidedCheckDialog::Interrupt() {
  Finish(protocol::WalkEnd::kInterrupted);
}

// A held Enter would otherwise accept one step after another with a single key press.
bool GuidedCheckDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && key->isAutoRepeat()) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Example: with three steps, accepting at `index_` 2 makes it 3, equal to the count, so the walk
// completes.
void GuidedCheckDialog::Next() {
  if (++index_ == report_.steps.size()) {
    Finish(protocol::WalkEnd::kCompleted);
  } else {
    ShowStep();
  }
}

// Only the first call acts. A walk never started closes as rejected, with no board commands and no
// save.
void GuidedCheckDialog::Finish(protocol::WalkEnd end) {
  if (finished_) return;
  finished_ = true;
  if (!started_) {  // nothing was powered, nothing measured: no report
    done(QDialog::Rejected);
    return;
  }
  {
    const BusyCursor busy;
    // The report's end is the one `walk_.Finish` returns for the requested end.
    report_.end = walk_.Finish(end);
  }
  // The note is taken as it stands at the end, whichever page it was typed on.
  report_.note = NoteEdit->text().toStdString();
  if (MeterPanel != nullptr) MeterPanel->Aim(nullptr);
  // -1 tells the page callback the walk is over, so the step's marks are cleared.
  if (showPage_) showPage_(-1);
  // Saving happens before `done`, so a handler of `finished` sees the report already saved. Only a
  // completed walk closes as accepted.
  if (saveReport_) saveReport_(report_);
  done(end == protocol::WalkEnd::kCompleted ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace tolva::app
