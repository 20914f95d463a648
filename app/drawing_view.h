#pragma once

// One drawing of the board on its page: rendered from its SVG source at the
// screen's device-pixel ratio and the chosen zoom, only once the page is
// first shown; marks of the chosen test's points drawn over it; Ctrl+wheel
// zooms. The picture is shown by the page's image label inside a scroll
// area, so a zoomed or capped drawing scrolls.

#include <QObject>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QScrollArea;
class QSvgRenderer;

namespace tolva::app {

class DrawingView final : public QObject {
  Q_OBJECT

 public:
  // `source`: the SVG file; `given`: a picture shown instead when not null.
  DrawingView(QLabel& image, QScrollArea& area, QString source, QPixmap given);
  ~DrawingView() override;

  // The drawing's size at zoom 1, read from the source's header without decoding it.
  QSize LogicalSize() const { return logicalSize_; }
  bool Decoded() const { return renderer_ != nullptr; }

  // Element ids of the drawing to mark; ids the drawing lacks mark nothing.
  void SetMarks(const QStringList& ids);
  QStringList Marks() const { return marks_; }
  // Where a mark sits, in the drawing's coordinates at zoom 1; empty when unknown.
  QRectF MarkBounds(const QString& id);

  double Zoom() const { return zoom_; }
  void ZoomIn();
  void ZoomOut();
  void ZoomReset();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSvgRenderer& Renderer();
  void SetZoom(double zoom);
  void Refresh();  // renders now if the picture is in view, else at the next show
  void Render();

  QLabel& image_;
  QScrollArea& area_;
  QString source_;
  QPixmap given_;
  QSize logicalSize_;
  std::unique_ptr<QSvgRenderer> renderer_;
  QStringList marks_;
  double zoom_ = 1.0;
  bool stale_ = true;
  bool renderQueued_ = false;
  double renderedRatio_ = 0;
};

}  // namespace tolva::app
