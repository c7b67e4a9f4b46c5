#pragma once

#include <QColor>
#include <QString>
#include <Qt>

class QTableWidgetItem;

// The criteria editor's design, in 1/1440 inch on its 15360 × 11520 surface: the grid at the
// left with the column explanation and the buttons under it, the distribution at the right.
namespace tsubura::frmtimedata {

constexpr int kWidth = 15360;
constexpr int kHeight = 11520;
constexpr int kGridColumns = 13;   // the level, then the twelve cells of a criteria row
constexpr int kGridCellHeights = 33;

const QColor kBackground(232, 240, 232);
const QColor kChangedCell(255, 255, 0);  // window colour 65535
const QColor kHeadingCell(212, 208, 200);

// A cell of the heading row or column: shown, never current. Headings start at the left, so a
// narrow column cuts off their end rather than both ends.
QTableWidgetItem *headingCell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

}  // namespace tsubura::frmtimedata
