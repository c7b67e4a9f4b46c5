#pragma once

#include <QString>
#include <memory>

class QPagedPaintDevice;
class QWidget;

namespace tsubura {

// The printers of the system. A document is painted page by page through a QPainter on the
// device handed out; it goes to the printer when the painter ends. Tests put a recorder here
// that paints into PDF files of its own.
class Printing {
public:
    virtual ~Printing() = default;
    // A document on the system's default printer, A4 portrait, without a dialog. Nothing, and
    // *error says why, when no printer is installed or the default one takes no jobs.
    virtual std::unique_ptr<QPagedPaintDevice> defaultPrinter(const QString &documentName, QString *error) = 0;
    // The print dialog over `parent`, offering "selection" when `hasSelection`. Nothing when the
    // user cancels; *selectionOnly tells whether the selection alone is to be printed.
    virtual std::unique_ptr<QPagedPaintDevice> choosePrinter(QWidget *parent, const QString &documentName,
                                                             bool hasSelection, bool *selectionOnly) = 0;
};

}  // namespace tsubura
