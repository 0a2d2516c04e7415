#include "listing/ListingPages.h"
#include "listing/ListingStyle.h"

#include "platform/Graphics.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace ListingPages {

namespace {
// Whether a line `lineHeight` high, coming after `used` of the body, goes to
// the next page: only when the page already holds a line, so that a line
// higher than a page still takes one of its own.
bool BeginsAPage(double used, double lineHeight, double bodyHeight) {
  return used > 0 && used + lineHeight > bodyHeight;
}
}  // namespace

std::vector<size_t> PageStarts(const std::vector<double>& lineHeights, double bodyHeight) {
  std::vector<size_t> starts{0};
  double used = 0;
  for (size_t k = 0; k < lineHeights.size(); ++k) {
    if (BeginsAPage(used, lineHeights[k], bodyHeight)) {
      starts.push_back(k);
      used = 0;
    }
    used += lineHeights[k];
  }
  return starts;
}

QString Foot(int page) { return QStringLiteral(" Page: ") + QString::number(page); }

int Print(Graphics& g, const DrawingListing& listing, const QString& fontName, int pointSize,
          const QColor& textColour, int width, int height, QString* error,
          const std::function<bool(size_t linesDone)>& nextPage) {
  QPainter& painter = g.Painter();
  QPaintDevice* device = painter.device();
  QFont font(fontName);
  font.setPointSize(pointSize);
  font = QFont(font, device);
  const double emptyLine = QFontMetricsF(font, device).height();
  const double body = height - kFootRoom;
  auto* paged = dynamic_cast<QPagedPaintDevice*>(device);
  painter.save();
  painter.setFont(font);
  // The lines go to the page one at a time, each laid out, placed by the
  // same rule as PageStarts and drawn: a listing of any length holds one
  // line's layout at a time.
  int page = 1;
  double used = 0;
  for (size_t k = 0; k < listing.lines.size(); ++k) {
    const ListingLine& l = listing.lines[k];
    QTextLayout layout(l.text, font, device);
    layout.beginLayout();
    double h = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      line.setPosition(QPointF(0, h));
      h += line.height();
    }
    layout.endLayout();
    if (h == 0) h = emptyLine;
    if (BeginsAPage(used, h, body)) {
      painter.setPen(textColour);
      painter.drawText(QPointF(0, height - kFootRoom / 2), Foot(page));
      if (nextPage && !nextPage(k)) {
        painter.restore();
        return -1;
      }
      if (!paged || !paged->newPage()) {
        if (error) *error = QStringLiteral("the printer could not begin page %1").arg(page + 1);
        painter.restore();
        return 0;
      }
      ++page;
      used = 0;
    }
    // The page is white: a light colour is darkened there.
    painter.setPen(l.colour.isValid() ? CGraphModule::ReadableOnWhite(l.colour) : textColour);
    layout.draw(&painter, QPointF(0, used));
    used += h;
  }
  painter.setPen(textColour);
  painter.drawText(QPointF(0, height - kFootRoom / 2), Foot(page));
  painter.restore();
  return page;
}

}  // namespace ListingPages
