#pragma once
// Points of the chart view for clicks in tests, in viewport coordinates at the view's
// current scroll position.

#include <QPoint>

#include "model/COrder.h"
#include "ui/chart/CTamar2View.h"
#include "ui/chart/ChartLayout.h"

inline QPoint ToViewport(const CTamar2View& view, const ChartPoint& chart) {
    return QPoint(chart.x, chart.y) - view.ScrollPosition();
}

// A point inside a node's figure.
inline QPoint FigurePoint(const CTamar2View& view, const COrder& node) {
    const ChartPoint p = ChartLayout::CellPoint(node, 1, CORNER_TOP_LEFT, view.CharacterSize());
    return ToViewport(view, {p.x + 5, p.y + 5});
}

// A point in the gap below a node, just above its next node.
inline QPoint GapPoint(const CTamar2View& view, const COrder& node) {
    const ChartPoint p = ChartLayout::CellPoint(*node.next, 1, CORNER_TOP_LEFT, view.CharacterSize());
    return ToViewport(view, {p.x + 5, p.y - 5});
}
