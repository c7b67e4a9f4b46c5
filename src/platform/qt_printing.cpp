/*
 * Implements Printing with high-resolution QPrinter objects. The default-printer path sets A4
 * portrait and checks the printer before handing it out, writing a Japanese message into *error
 * when it cannot. The dialog path lets the user choose a printer and offers a selection but never
 * page ranges.
 */
#include "platform/qt_printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/cups_queue.h"
#include "platform/event_wait.h"

namespace tsubura {

std::unique_ptr<QPagedPaintDevice> QtPrinting::defaultPrinter(const QString &documentName, QString *error) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        *error = QStringLiteral("プリンタが設定されていません。通常使うプリンタを設定してください。");
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(documentName);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    // Both the printer's validity and its queue's acceptance of jobs are required; either failing
    // names the printer in the message.
    if (!printer->isValid() || !cupsQueueTakesJobs(info.printerName())) {
        *error = QStringLiteral("プリンタ「%1」を使えません。").arg(info.printerName());
        return nullptr;
    }
    return printer;
}

std::unique_ptr<QPagedPaintDevice> QtPrinting::choosePrinter(QWidget *parent, const QString &documentName,
                                                             bool hasSelection, bool *selectionOnly) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, hasSelection);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    const EventWait wait;
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    *selectionOnly = printer->printRange() == QPrinter::Selection;
    return printer;
}

}  // namespace tsubura
