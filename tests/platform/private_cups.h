#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/cups_server_override.h"

namespace tsubura::test {

// A cupsd of the test process's own: configuration, spool, logs and output in a temporary folder,
// listening only on a Unix socket there, with this process's CUPS clients pointed at it while it
// runs. The machine's CUPS configuration and any running cupsd are left alone. Every step throws
// std::runtime_error saying what went wrong, and every wait has a time limit.
class PrivateCups {
public:
    struct Job {
        QString name;
        QString received;  // the document as the server received it
        QString printed;   // what the queue printed, as a PDF file
    };

    // Starts the server and waits until it answers.
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    // A queue with the cups-pdf driver, taking jobs, as the default printer; its own default
    // paper is Letter, so A4 comes only from the job.
    void addDefaultPdfPrinter();
    void removePrinter();
    void rejectJobs();
    // Waits until every job has ended and gives the last one, which must have printed.
    Job waitForLastJob(int timeoutMs = 30000);

private:
    QString path(const QString &name) const { return dir_.filePath(name); }
    QString socket() const { return path(QStringLiteral("run/cups.sock")); }
    void writeConfiguration() const;
    void waitUntilAnswering();
    void waitUntilNoJobIsActive(int timeoutMs) const;
    QString logErrors() const;

    QTemporaryDir dir_;
    QProcess cupsd_;
    std::unique_ptr<CupsServerOverride> clients_;
};

}  // namespace tsubura::test
