#pragma once

#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace tsubura {

// Prints the data manager's list in the fixed-pitch gothic, as many lines to a page as fit:
// `heading` (the record count) and the page number at the top of every page, then the lines.
// False when the device cannot be painted on or takes no further page.
bool printRecordList(QPagedPaintDevice &device, const QString &heading, const QStringList &lines);

}  // namespace tsubura
