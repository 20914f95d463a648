/*
 * Walks the user through the wiring points one at a time, judging each from what the probe finds
 * under the wire. Start replaces the report's records with a full set and asks for the first
 * point. Ask seeds a fresh watch with the finding that judged the point before. Look feeds every
 * probe finding to that watch, and once it yields one, Judge stores the verdict and Next moves on.
 * The buttons judge from the watch's last finding or skip the point, and Finish stops the walk and
 * returns the report.
 */
#include "app/wiring_check_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "protocol/test_signals.h"

namespace tolva::app {

WiringCheckPanel::WiringCheckPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("WiringCheckPanel"));
  PointLabel = new QLabel(this);
  PointLabel->setObjectName(QStringLiteral("PointLabel"));
  PointLabel->setWordWrap(true);
  QFont bold = PointLabel->font();
  bold.setBold(true);
  PointLabel->setFont(bold);
  auto* hint = new QLabel(
      tr("Коснитесь этой точки проводом: она оценится сама, как только провод встанет на неё. "
         "Если под проводом ничего нет (обрыв), нажмите «Оценить сейчас»."),
      this);
  hint->setWordWrap(true);
  JudgedLabel = new QLabel(this);
  JudgedLabel->setObjectName(QStringLiteral("JudgedLabel"));
  JudgedLabel->setWordWrap(true);
  JudgedLabel->setAccessibleDescription(tr("Оценка предыдущей точки"));
  // Room for the longest judgement from the start, so the dialog need not grow as it walks.
  JudgedLabel->setMinimumHeight(JudgedLabel->fontMetrics().lineSpacing() * 3);
  JudgedLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  JudgeButton = new QPushButton(tr("Оценить сейчас"), this);
  JudgeButton->setObjectName(QStringLiteral("JudgeButton"));
  SkipButton = new QPushButton(tr("Пропустить"), this);
  SkipButton->setObjectName(QStringLiteral("SkipButton"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(JudgeButton);
  buttons->addWidget(SkipButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PointLabel);
  layout->addWidget(hint);
  layout->addWidget(JudgedLabel);
  layout->addLayout(buttons);
  connect(JudgeButton, &QPushButton::clicked, this, &WiringCheckPanel::JudgeButtonClick);
  connect(SkipButton, &QPushButton::clicked, this, &WiringCheckPanel::SkipButtonClick);
  // Hidden until Start.
  setVisible(false);
}

void WiringCheckPanel::OnPoint(std::function<void(const protocol::WiringPoint*)> show) {
  showPoint_ = std::move(show);
}

void WiringCheckPanel::OnDone(std::function<void()> done) {
  done_ = std::move(done);
}

void WiringCheckPanel::Start(protocol::BringUpReport report) {
  report_ = std::move(report);
  // Any wiring records the given report carried are dropped: the walk always covers the full set
  // from WiringRecords.
  report_.wiring = protocol::WiringRecords();
  index_ = 0;
  before_.reset();
  active_ = true;
  setVisible(true);
  Ask();
}

void WiringCheckPanel::Ask() {
  const protocol::WiringPoint& point = report_.wiring[index_].point;
  // The watch starts from the previous point's finding, so a wire still resting there is not taken
  // as the new point.
  watch_.emplace(before_);
  // One-based for the user: with index_ 2 of 40 points this reads "Точка 3 из 40".
  PointLabel->setText(tr("Точка %1 из %2: %3 — %4")
                          .arg(index_ + 1)
                          .arg(report_.wiring.size())
                          .arg(QString::fromStdString(point.Name()),
                               QString::fromUtf8(protocol::SignalName(point.signal).data())));
  if (showPoint_) showPoint_(&point);
}

void WiringCheckPanel::Judge(const protocol::ProbeFinding& found) {
  auto& record = report_.wiring[index_];
  protocol::JudgeWiring(record, found);
  const QString words = QString::fromStdString(record.words);
  JudgedLabel->setText(record.outcome == protocol::StepOutcome::kPass
                           ? tr("Верно: %1").arg(words)
                           : tr("Ошибка: %1").arg(words));
}

bool WiringCheckPanel::Look(const protocol::ProbeFinding& found) {
  if (!active_) return false;
  const auto judged = watch_->Look(found);
  // The watch answers nothing until the wire has settled on a point, so most looks return here.
  if (!judged) return false;
  Judge(*judged);
  before_ = judged;
  // True after the last point; the caller ends the check, so done_ is not called on this path.
  return Next();
}

// The wire stays where it was: the next point waits for it to move.
void WiringCheckPanel::JudgeButtonClick() {
  // Nothing to judge until the watch has seen at least one finding.
  if (!active_ || !watch_->Last()) return;
  Judge(*watch_->Last());
  before_ = watch_->Last();
  // A click has no caller to return true to, so the end is signalled through done_.
  if (Next() && done_) done_();
}

void WiringCheckPanel::SkipButtonClick() {
  if (!active_) return;
  report_.wiring[index_].outcome = protocol::StepOutcome::kSkipped;
  JudgedLabel->setText(
      tr("Пропущено: %1").arg(QString::fromStdString(report_.wiring[index_].point.Name())));
  // Without any finding on this point, the earlier before_ is kept for the next watch.
  if (watch_->Last()) before_ = watch_->Last();
  if (Next() && done_) done_();
}

bool WiringCheckPanel::Next() {
  // With 3 points, index_ 2 becomes 3, which is not below 3: true, and no further point is asked.
  if (++index_ < report_.wiring.size()) {
    Ask();
    return false;
  }
  return true;
}

// Stops reacting to looks and buttons and clears the marked point; records not yet reached keep
// the state WiringRecords gave them.
protocol::BringUpReport WiringCheckPanel::Finish(protocol::WalkEnd end) {
  active_ = false;
  report_.end = end;
  JudgeButton->setEnabled(false);
  SkipButton->setEnabled(false);
  if (showPoint_) showPoint_(nullptr);
  return report_;
}

}  // namespace tolva::app
