#include "listing/ListingPages.h"

#include "platform/Graphics.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <memory>

namespace ListingPages {

std::vector<size_t> PageStarts(const std::vector<double>& lineHeights, double bodyHeight) {
  std::vector<size_t> starts{0};
  double used = 0;
  for (size_t k = 0; k < lineHeights.size(); ++k) {
    if (used > 0 && used + lineHeights[k] > bodyHeight) {
      starts.push_back(k);
      used = 0;
    }
    used += lineHeights[k];
  }
  return starts;
}

QString Foot(int page) { return QStringLiteral(" Page: ") + QString::number(page); }

int Print(Graphics& g, const DrawingListing& listing, const QString& fontName, int pointSize,
          const QColor& textColour, int width, int height, QString* error) {
  QPainter& painter = g.Painter();
  QPaintDevice* device = painter.device();
  QFont font(fontName);
  font.setPointSize(pointSize);
  font = QFont(font, device);
  // Every line laid out once, wrapped to the printable width.
  std::vector<std::unique_ptr<QTextLayout>> layouts;
  std::vector<double> heights;
  layouts.reserve(listing.lines.size());
  heights.reserve(listing.lines.size());
  for (const ListingLine& l : listing.lines) {
    auto layout = std::make_unique<QTextLayout>(l.text, font, device);
    layout->beginLayout();
    double y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      line.setLineWidth(width);
      line.setPosition(QPointF(0, y));
      y += line.height();
    }
    layout->endLayout();
    if (y == 0) y = QFontMetricsF(font, device).height();
    heights.push_back(y);
    layouts.push_back(std::move(layout));
  }
  const std::vector<size_t> starts = PageStarts(heights, height - kFootRoom);
  auto* paged = dynamic_cast<QPagedPaintDevice*>(device);
  painter.save();
  painter.setFont(font);
  for (size_t p = 0; p < starts.size(); ++p) {
    if (p > 0 && (!paged || !paged->newPage())) {
      if (error) *error = QStringLiteral("the printer could not begin page %1").arg(p + 1);
      painter.restore();
      return 0;
    }
    const size_t end = p + 1 < starts.size() ? starts[p + 1] : listing.lines.size();
    double y = 0;
    for (size_t k = starts[p]; k < end; ++k) {
      const QColor c = listing.lines[k].colour.isValid() ? listing.lines[k].colour : textColour;
      painter.setPen(c);
      layouts[k]->draw(&painter, QPointF(0, y));
      y += heights[k];
    }
    painter.setPen(textColour);
    painter.drawText(QPointF(0, height - kFootRoom / 2), Foot(static_cast<int>(p) + 1));
  }
  painter.restore();
  return static_cast<int>(starts.size());
}

}  // namespace ListingPages
