#pragma once

#include "platform/printing.h"

namespace tsubura {

// QPrinter on the system's printers (CUPS on Linux).
class QtPrinting : public Printing {
public:
    std::unique_ptr<QPagedPaintDevice> defaultPrinter(const QString &documentName, QString *error) override;
    std::unique_ptr<QPagedPaintDevice> choosePrinter(QWidget *parent, const QString &documentName, bool hasSelection,
                                                     bool *selectionOnly) override;
};

}  // namespace tsubura
