/*
 * Paints an SVG file or a given pixmap into a QLabel inside a scroll area, at fixed zoom steps and
 * the screen's device-pixel ratio, and rings the SVG elements named by SetMarks. The label's
 * minimum size is the shown size that Render reads. A change of marks or zoom marks the picture
 * stale and renders at once only when it is visible, otherwise on the label's next Show. The event
 * filter handles Ctrl+wheel zoom and renders again after a move to a screen of another scale.
 */
#include "app/drawing_view.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cmath>

namespace tolva::app {

namespace {

constexpr std::array<double, 9> kZoomSteps{0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0};
// Marks: an amber ring, thick enough to find at a glance, over a light wash.
const QColor kMarkRing(255, 160, 0, 230);
const QColor kMarkWash(255, 200, 0, 70);
constexpr double kMarkMargin = 5.0;  // around the element, in drawing units
constexpr double kMarkRingWidth = 3.0;

// The width and height of the root element, in pixels; empty when missing.
QSize HeaderSize(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader reader(&file);
  while (!reader.atEnd() && !reader.readNextStartElement()) {
  }
  if (reader.name() != QLatin1String("svg")) return {};
  const auto number = [&](const char* name) {
    QString value = reader.attributes().value(QLatin1String(name)).toString();
    if (value.endsWith(QLatin1String("px"))) value.chop(2);
    bool ok = false;
    const double n = value.toDouble(&ok);
    // For example, width="800px" gives 800, while "50%" or "210mm" fail to parse and give 0, so
    // the whole size comes back empty.
    return ok && n > 0 && n < 100000 ? static_cast<int>(std::lround(n)) : 0;
  };
  const QSize size(number("width"), number("height"));
  return size.isValid() && !size.isEmpty() ? size : QSize();
}

}  // namespace

DrawingView::DrawingView(QLabel& image, QScrollArea& area, QString source, QPixmap given)
    : QObject(&image),
      image_(image),
      area_(area),
      source_(std::move(source)),
      given_(std::move(given)),
      logicalSize_(given_.isNull() ? HeaderSize(source_) : given_.size()) {
  // A pixmap sets its own size, and an SVG uses its header size. An empty header size leaves the
  // minimum size empty, and Render then draws nothing.
  image_.setMinimumSize(logicalSize_);
  image_.installEventFilter(this);
  // Wheel events arrive at the viewport; show and paint events arrive at the label.
  area_.viewport()->installEventFilter(this);
}

DrawingView::~DrawingView() = default;

QSvgRenderer& DrawingView::Renderer() {
  // The SVG is parsed only on first use, by a render or a mark lookup.
  if (!renderer_) renderer_ = std::make_unique<QSvgRenderer>(source_);
  return *renderer_;
}

void DrawingView::SetMarks(const QStringList& ids) {
  if (ids == marks_) return;
  marks_ = ids;
  Refresh();
}

QRectF DrawingView::MarkBounds(const QString& id) {
  // A pixmap has no named elements, so its null rectangle makes Render skip every mark.
  if (!given_.isNull()) return {};
  QSvgRenderer& renderer = Renderer();
  if (!renderer.elementExists(id)) return {};
  const QRectF inViewBox = renderer.transformForElement(id).mapRect(renderer.boundsOnElement(id));
  const QRectF box = renderer.viewBoxF();
  if (box.isEmpty() || logicalSize_.isEmpty()) return {};
  // Maps viewBox units to logical pixels. With a viewBox of 0 0 400 300 and a logical size of
  // 800×600, an element at (100,50) of 10×10 becomes (200,100) of 20×20.
  const double sx = logicalSize_.width() / box.width();
  const double sy = logicalSize_.height() / box.height();
  return {(inViewBox.x() - box.x()) * sx, (inViewBox.y() - box.y()) * sy, inViewBox.width() * sx,
          inViewBox.height() * sy};
}

void DrawingView::ZoomIn() {
  // The epsilon counts a step equal to the current zoom as already reached: from 1.0 the next step
  // is 1.25, and at 4.0 nothing changes.
  const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_ + 1e-9);
  if (next != kZoomSteps.end()) SetZoom(*next);
}

void DrawingView::ZoomOut() {
  // From 1.0 the search lands on 1.0 itself, and the step before it, 0.75, is taken; at 0.5
  // nothing changes.
  const auto next = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_ - 1e-9);
  if (next != kZoomSteps.begin()) SetZoom(*(next - 1));
}

void DrawingView::ZoomReset() {
  SetZoom(1.0);
}

void DrawingView::SetZoom(double zoom) {
  if (zoom == zoom_) return;
  zoom_ = zoom;
  const QSize shown(static_cast<int>(std::lround(logicalSize_.width() * zoom_)),
                    static_cast<int>(std::lround(logicalSize_.height() * zoom_)));
  // A larger minimum size makes the scroll area show scroll bars once the page is smaller than the
  // picture.
  image_.setMinimumSize(shown);
  Refresh();
}

void DrawingView::Refresh() {
  stale_ = true;
  if (image_.isVisible() && !image_.window()->testAttribute(Qt::WA_DontShowOnScreen)) Render();
}

// Ctrl+wheel zooms; showing the picture renders it when it is out of date
// or was rendered for another device-pixel ratio.
bool DrawingView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel && watched == area_.viewport()) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      const int delta = wheel->angleDelta().y();
      if (delta > 0) ZoomIn();
      if (delta < 0) ZoomOut();
      // Consumed so that Ctrl+wheel never scrolls the area, even for a horizontal turn with no
      // vertical delta.
      return true;
    }
  }
  // A window laid out off screen shows nothing: the drawing waits for a real showing.
  if (event->type() == QEvent::Show && watched == &image_ &&
      !image_.window()->testAttribute(Qt::WA_DontShowOnScreen) &&
      (stale_ || renderedRatio_ != image_.devicePixelRatioF())) {
    Render();
  }
  // A window moved to a screen of another scale is painted anew at that
  // scale: the drawing in view is rendered again for it, once that paint is over.
  if (event->type() == QEvent::Paint && watched == &image_ && !stale_ && !renderQueued_ &&
      renderedRatio_ != image_.devicePixelRatioF()) {
    // Only one render is queued at a time, and it runs after the current paint rather than inside
    // it.
    renderQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          renderQueued_ = false;
          if (image_.isVisible()) Render();
        },
        Qt::QueuedConnection);
  }
  return false;
}

void DrawingView::Render() {
  const double ratio = image_.devicePixelRatioF();
  const QSize shown = image_.minimumSize();
  if (shown.isEmpty()) return;
  QImage picture(QSize(static_cast<int>(std::ceil(shown.width() * ratio)),
                       static_cast<int>(std::ceil(shown.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (given_.isNull()) {
      Renderer().render(&painter, QRectF(picture.rect()));
    } else {
      painter.drawPixmap(QRectF(picture.rect()), given_, QRectF(given_.rect()));
    }
    // Marks are in logical pixels, so scaling by the ratio times the zoom brings them, their
    // margin and their ring width to device pixels.
    painter.scale(ratio * zoom_, ratio * zoom_);
    for (const QString& id : marks_) {
      const QRectF bounds = MarkBounds(id);
      if (bounds.isNull()) continue;  // not in this drawing
      // For example, a 20×10 element gets a ring of radius 10 + 5 = 15 logical pixels.
      const double radius = std::max(bounds.width(), bounds.height()) / 2 + kMarkMargin;
      painter.setPen(QPen(kMarkRing, kMarkRingWidth));
      painter.setBrush(kMarkWash);
      painter.drawEllipse(bounds.center(), radius, radius);
    }
  }
  // The ratio makes the label show the image at its logical size while staying sharp on dense
  // screens.
  picture.setDevicePixelRatio(ratio);
  image_.setPixmap(QPixmap::fromImage(std::move(picture)));
  stale_ = false;
  renderedRatio_ = ratio;
}

}  // namespace tolva::app
