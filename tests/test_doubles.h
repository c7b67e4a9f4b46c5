#pragma once

// Stand-ins for the clock, the sound output and the printers, for tests and benchmarks.

#include <QDateTime>
#include <QDir>
#include <QPdfWriter>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/clock.h"
#include "platform/printing.h"
#include "platform/sound_player.h"

namespace tsubura {

// A clock that moves only when told to, for tests.
class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 12, 10), QTime(16, 0))) : now_(std::move(start)) {}
    QDateTime now() const override { return now_.addMSecs(elapsedMs_); }
    std::int64_t monotonicMs() const override { return elapsedMs_; }
    void advance(std::int64_t ms) { elapsedMs_ += ms; }
    void setNow(const QDateTime &moment) {
        now_ = moment;
        elapsedMs_ = 0;
    }

private:
    QDateTime now_;
    std::int64_t elapsedMs_ = 0;
};

// A player for tests: records every path and answers as the test tells it (success by default).
class RecordingSoundPlayer : public SoundPlayer {
public:
    SoundResult play(const QString &wavePath) override {
        played.append(wavePath);
        if (answers.empty()) return {};
        SoundResult result = answers.front();
        answers.pop_front();
        return result;
    }
    QStringList played;
    std::deque<SoundResult> answers;
};

// Printers that write each document to a PDF file of its own in `folder`, named by its order
// (1.pdf, 2.pdf, ...), so a test reads back what was printed.
class PdfPrinting : public Printing {
public:
    explicit PdfPrinting(QString folder = QDir::tempPath()) : folder_(std::move(folder)) {}
    std::unique_ptr<QPagedPaintDevice> defaultPrinter(const QString &documentName, QString *error) override {
        if (!hasPrinter) {
            *error = QStringLiteral("no printer");
            return nullptr;
        }
        return document(documentName);
    }
    std::unique_ptr<QPagedPaintDevice> choosePrinter(QWidget *, const QString &documentName, bool hasSelection,
                                                     bool *selectionOnly) override {
        dialogs.append(hasSelection);
        if (!dialogAccepted) return nullptr;
        *selectionOnly = hasSelection && chooseSelection;
        return document(documentName);
    }
    void setFolder(const QString &folder) { folder_ = folder; }

    bool hasPrinter = true;
    bool dialogAccepted = true;
    bool chooseSelection = false;
    QStringList documentNames;
    QStringList files;           // one PDF per document, in order
    QList<bool> dialogs;         // each print dialog shown: whether it offered the selection
    std::function<void(const QString &name)> onDocument;  // as each document starts

private:
    std::unique_ptr<QPagedPaintDevice> document(const QString &name) {
        if (onDocument) onDocument(name);
        documentNames.append(name);
        files.append(QDir(folder_).filePath(QStringLiteral("%1.pdf").arg(files.size() + 1)));
        auto writer = std::make_unique<QPdfWriter>(files.last());
        writer->setTitle(name);
        writer->setPageSize(QPageSize(QPageSize::A4));
        writer->setResolution(600);
        return writer;
    }
    QString folder_;
};

}  // namespace tsubura
