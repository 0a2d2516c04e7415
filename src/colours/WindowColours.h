#pragma once
// The colours of the windows themselves, kept in the preferences: the main
// window's background (when it has one of its own), the graph pane's drawing
// area and the text of its information line.
#include <QColor>

namespace CGraphModule {
inline QColor GraphPaneColor = QColor(0, 0, 0);
inline bool WindowHasBackColor = false;
inline QColor WindowColor = QColor(0, 0, 0);
inline QColor StatisticsColor = QColor(0, 0, 0);
}  // namespace CGraphModule
