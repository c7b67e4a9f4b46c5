/*
 * Runs a cupsd of the process's own in a temporary folder and drives it with libcups calls and the
 * lpadmin and cupsreject tools. The constructor creates the folders and writes both configuration
 * files, then starts cupsd, points this process's CUPS clients at its socket and polls until it
 * answers. Tests then add a cups-pdf queue whose file device writes into the folder. After
 * printing, waitForLastJob waits for the queue to empty, checks the newest ended job and turns its
 * PostScript output into PDF. Every failure throws std::runtime_error, with the error lines of
 * cupsd's log appended where they may explain it.
 */
#include "platform/private_cups.h"

#include <cups/cups.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/un.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <stdexcept>

#include "program_run.h"

namespace tsubura::test {
namespace {

// The one queue every method here adds, removes, rejects or sets as the clients' default.
const QString kQueue = QStringLiteral("tsubura-pdf");
const QString kCupsPdfDriver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

// Every check in this file ends here, so a test sees one exception type whatever step failed.
[[noreturn]] void fail(const QString &why) { throw std::runtime_error(why.toStdString()); }

// cupsd, lpadmin and cupsreject live in sbin, which a user's PATH may leave out.
QString cupsTool(const QString &name) {
    QString found = QStandardPaths::findExecutable(name);
    // The search falls back to the sbin folders only when PATH has no match.
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (found.isEmpty()) fail(name + QStringLiteral(" not found: install cups (scripts/install-deps)"));
    return found;
}

void runCupsTool(const QString &name, const QStringList &arguments) { runProgram(cupsTool(name), arguments); }

void writeFile(const QString &path, const QString &text) {
    QFile file(path);
    // Both a failed open and a write returning -1 raise the error.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) fail(QStringLiteral("cannot write ") + path);
}

// The jobs of the server, as libcups gives them.
class Jobs {
public:
    // CUPS_HTTP_DEFAULT reaches whichever server the client settings name, which is the private
    // socket once the override exists. The count is -1 when no server answers, which is what
    // answered() tests.
    explicit Jobs(int which) : count_(cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs_, nullptr, 0, which)) {}
    ~Jobs() { cupsFreeJobs(count_, jobs_); }
    Jobs(const Jobs &) = delete;
    Jobs &operator=(const Jobs &) = delete;
    bool answered() const { return count_ >= 0; }
    int count() const { return count_; }
    // This picks the highest id rather than the list's last entry: for ids 3, 7 and 5 it gives job
    // 7. It gives nullptr when the count is zero or -1, because the loop then never runs.
    const cups_job_t *last() const {
        const cups_job_t *last = nullptr;
        for (int i = 0; i < count_; ++i)
            if (!last || jobs_[i].id > last->id) last = &jobs_[i];
        return last;
    }

private:
    cups_job_t *jobs_ = nullptr;
    int count_;
};

}  // namespace

PrivateCups::PrivateCups() {
    if (!dir_.isValid()) fail(QStringLiteral("cannot create a temporary folder for cupsd"));
    // sun_path must also hold the terminating zero, so a path exactly as long as the field is
    // refused too.
    if (socket().toLocal8Bit().size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
        fail(QStringLiteral("the temporary folder's path is too long for a socket: ") + socket());
    // These are the folders that cups-files.conf names, plus out for the printed file and run for
    // the socket.
    for (const char *folder : {"conf", "spool/tmp", "cache", "state", "log", "out", "run"})
        if (!QDir().mkpath(path(QString::fromLatin1(folder))))
            fail(QStringLiteral("cannot create ") + path(QString::fromLatin1(folder)));
    // cupsd run as root runs the filters as lp, which must get through to the spool and the PPD;
    // the socket's folder stays the owner's.
    QFile::setPermissions(dir_.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    // Only the owner may enter run, so other accounts cannot reach the socket.
    QFile::setPermissions(path(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeConfiguration();

    // The server ends with this process even when a test dies without cleaning up.
    cupsd_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // With -f, cupsd stays in the foreground, so QProcess can track it and signal it.
    cupsd_.start(cupsTool(QStringLiteral("cupsd")),
                 {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("conf/cupsd.conf")),
                  QStringLiteral("-s"), path(QStringLiteral("conf/cups-files.conf"))});
    if (!cupsd_.waitForStarted(10000)) fail(QStringLiteral("cannot start cupsd: ") + cupsd_.errorString());
    // The override is created only after cupsd has started, so later libcups calls and the tools
    // reach this server and see this queue as the default.
    clients_ = std::make_unique<CupsServerOverride>(socket(), kQueue);
    waitUntilAnswering();
}

PrivateCups::~PrivateCups() {
    // The clients are pointed away from the socket first, before the server goes.
    clients_.reset();
    // cupsd may take the signal just before it sleeps for a second; another one wakes it.
    for (int tries = 0; tries < 100 && cupsd_.state() != QProcess::NotRunning; ++tries) {
        cupsd_.terminate();
        cupsd_.waitForFinished(100);
    }
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.kill();
        cupsd_.waitForFinished(5000);
    }
}

// A private cupsd needs every path of cups-files.conf in our folder (Printcap too, or it writes
// /run/cups/printcap) and a TempDir that exists. cups-pdf's own backend is of no use here: it runs
// only as root and writes where /etc/cups/cups-pdf.conf says, the same for every server; a file
// device (FileDevice Yes) takes the driver's output into our folder instead.
void PrivateCups::writeConfiguration() const {
    // Every %1 becomes the temporary folder, so no path outside it is used.
    writeFile(path(QStringLiteral("conf/cups-files.conf")), QStringLiteral("ServerRoot %1/conf\n"
                                                                           "RequestRoot %1/spool\n"
                                                                           "TempDir %1/spool/tmp\n"
                                                                           "CacheDir %1/cache\n"
                                                                           "StateDir %1/state\n"
                                                                           "Printcap %1/state/printcap\n"
                                                                           "AccessLog %1/log/access_log\n"
                                                                           "ErrorLog %1/log/error_log\n"
                                                                           "PageLog %1/log/page_log\n"
                                                                           "FileDevice Yes\n")
                                                                .arg(dir_.path()));
    // The only Listen line is the socket, so the server takes no network connections.
    writeFile(path(QStringLiteral("conf/cupsd.conf")),
              QStringLiteral("Listen %1\n"
                             "LogLevel info\n"
                             "Browsing No\n"
                             "WebInterface No\n"
                             // A failing job ends instead of stopping the queue with the job waiting.
                             "ErrorPolicy abort-job\n"
                             // The tests read the document as the server received it.
                             "PreserveJobFiles Yes\n"
                             "DefaultPolicy open\n"
                             "<Policy open>\n"
                             "  JobPrivateAccess all\n"
                             "  JobPrivateValues none\n"
                             "  SubscriptionPrivateAccess all\n"
                             "  SubscriptionPrivateValues none\n"
                             "  <Limit All>\n"
                             "    Order deny,allow\n"
                             "  </Limit>\n"
                             "</Policy>\n")
                  .arg(socket()));
}

void PrivateCups::waitUntilAnswering() {
    QElapsedTimer waited;
    waited.start();
    // Each pass asks the server afresh, every 20 ms. The wait stops early with cupsd's stderr when
    // the process has ended, and stops after 15 s when it still does not answer.
    while (!Jobs(CUPS_WHICHJOBS_ALL).answered()) {
        if (cupsd_.state() == QProcess::NotRunning)
            fail(QStringLiteral("cupsd ended at start: ") + QString::fromLocal8Bit(cupsd_.readAllStandardError()) +
                 logErrors());
        if (waited.elapsed() > 15000)
            fail(QStringLiteral("cupsd does not answer on %1: %2")
                     .arg(socket(), QString::fromUtf8(cupsLastErrorString())) +
                 logErrors());
        QThread::msleep(20);
    }
}

void PrivateCups::addDefaultPdfPrinter() {
    // Checking the driver first gives a precise message instead of an lpadmin failure.
    if (!QFileInfo::exists(kCupsPdfDriver))
        fail(kCupsPdfDriver + QStringLiteral(" not found: install printer-driver-cups-pdf (scripts/install-deps)"));
    // With -E the queue is enabled and accepts jobs. The file: URI is allowed only because of
    // FileDevice Yes.
    runCupsTool(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), kQueue, QStringLiteral("-E"), QStringLiteral("-v"),
                 QStringLiteral("file://") + path(QStringLiteral("out/printed.ps")), QStringLiteral("-P"),
                 kCupsPdfDriver, QStringLiteral("-o"), QStringLiteral("PageSize=Letter")});
    // The queue is made the default printer in a separate lpadmin call.
    runCupsTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), kQueue});
}

void PrivateCups::removePrinter() {
    // When the queue is missing, nothing is run, so removing twice is harmless.
    cups_dest_t *queue = cupsGetNamedDest(CUPS_HTTP_DEFAULT, kQueue.toUtf8().constData(), nullptr);
    if (!queue) return;
    // Only the lookup's result is freed; the queue itself is removed by lpadmin.
    cupsFreeDests(1, queue);
    runCupsTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), kQueue});
}

void PrivateCups::rejectJobs() { runCupsTool(QStringLiteral("cupsreject"), {kQueue}); }

// The count is checked before the clock, so an empty queue returns even once the time is up.
void PrivateCups::waitUntilNoJobIsActive(int timeoutMs) const {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const Jobs active(CUPS_WHICHJOBS_ACTIVE);
        if (!active.answered())
            fail(QStringLiteral("cupsd does not answer: ") + QString::fromUtf8(cupsLastErrorString()) + logErrors());
        if (active.count() == 0) return;
        if (waited.elapsed() > timeoutMs)
            fail(QStringLiteral("%1 jobs still not done after %2 ms").arg(active.count()).arg(timeoutMs) + logErrors());
        QThread::msleep(50);
    }
}

// The queue must be empty first, or the newest ended job might not be the last one sent.
PrivateCups::Job PrivateCups::waitForLastJob(int timeoutMs) {
    waitUntilNoJobIsActive(timeoutMs);
    const Jobs ended(CUPS_WHICHJOBS_COMPLETED);
    const cups_job_t *last = ended.last();
    if (!last) fail(QStringLiteral("no job reached the server") + logErrors());
    // With ErrorPolicy abort-job, a failing job ends aborted rather than waiting, so the newest
    // ended job may have ended without printing.
    if (last->state != IPP_JSTATE_COMPLETED)
        fail(QStringLiteral("job %1 ended %2, not printed")
                 .arg(last->id)
                 .arg(QString::fromUtf8(ippEnumString("job-state", last->state))) +
             logErrors());
    const QString output = path(QStringLiteral("out/printed.ps"));
    // A missing file also has size 0, so this also catches a device that never wrote.
    if (QFileInfo(output).size() == 0) fail(QStringLiteral("the printer printed nothing") + logErrors());
    // The spool file's name pads the id to five digits: job 42 gives spool/d00042-001, kept by
    // PreserveJobFiles. That job's PDF is out/job-42.pdf.
    Job job{QString::fromUtf8(last->title),
            path(QStringLiteral("spool/d%1-001").arg(last->id, 5, 10, QLatin1Char('0'))),
            path(QStringLiteral("out/job-%1.pdf").arg(last->id))};
    // The cups-pdf driver makes PostScript; its backend turns that into PDF with Ghostscript, as here.
    runProgram(QStringLiteral("ps2pdf"), {output, job.printed});
    // Removing the output means the next job's size check cannot pass on this job's output.
    QFile::remove(output);
    return job;
}

// Only lines starting with "E " are kept, each on its own line. The result is empty when there are
// none or the log cannot be read, so callers append it unconditionally.
QString PrivateCups::logErrors() const {
    QFile log(path(QStringLiteral("log/error_log")));
    QString errors;
    if (log.open(QIODevice::ReadOnly))
        for (const QString &line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("E "))) errors += QLatin1Char('\n') + line;
    return errors.isEmpty() ? QString() : QStringLiteral("\ncupsd's errors:") + errors;
}

}  // namespace tsubura::test
