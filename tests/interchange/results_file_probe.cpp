// Writes and lists a results file through the store, the same on every system, so that a script
// can check that Windows and Linux builds write byte-identical records and read each other's:
//   results_file_probe append FILE FIRST COUNT   appends runs FIRST .. FIRST+COUNT-1, one lock each
//   results_file_probe list FILE OUT             writes every record as a line of UTF-8 text to OUT
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "platform/system/code_page_932.h"
#include "store/results_store.h"

namespace tsubura {
namespace {

// Run n of a probe: the fields vary with n, and the school's code is Japanese so that its
// Shift-JIS bytes cross between the systems too.
ResultRecord probeRun(int n) {
    const QDateTime when(QDate(2026, 12, 1).addDays(n % 28), QTime(8, 0).addSecs((n * 7) % 36000));
    return makeResultRecord(when, 1 + n % 4999, 1 + n % 7, n, n % 2 ? QStringLiteral("12さくら") : QStringLiteral("あおば"));
}

int append(const QString &path, int first, int count) {
    const ResultsStore store = ResultsStore::atPath(path);
    for (int n = first; n < first + count; ++n) {
        if (const auto error = store.append(probeRun(n))) {
            std::fprintf(stderr, "append %d: %s\n", n, qUtf8Printable(error->message));
            return 3;
        }
    }
    return 0;
}

int list(const QString &path, const QString &outPath) {
    ResultsSnapshot snapshot;
    if (const auto error = ResultsStore::atPath(path, {OpenMode::MustExist}).readNewest(INT32_MAX, &snapshot)) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(path), qUtf8Printable(error->description));
        return 3;
    }
    QByteArray text;
    std::int64_t number = snapshot.firstRecordNumber;
    for (const ResultRecord &r : snapshot.records) {
        CodePage932Decoder decoder(true);
        const QString school = decoder.decode(r.schoolCode);
        text += QStringLiteral("%1 %2 %3 %4 %5 %6 [%7]%8\n")
                    .arg(number++)
                    .arg(recordDateText(r.recordDate), recordTimeText(r.recordClock))
                    .arg(r.studentNo)
                    .arg(r.level)
                    .arg(r.seconds)
                    .arg(school, decoder.hasError() ? QStringLiteral(" bad Shift-JIS") : QString())
                    .toUtf8();
    }
    text += QByteArray("trailing bytes ") + QByteArray::number(snapshot.trailingBytes) + '\n';
    QFile out(outPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.flush()) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(outPath), qUtf8Printable(out.errorString()));
        return 3;
    }
    return 0;
}

}  // namespace
}  // namespace tsubura

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QStringLiteral("append"))
        return tsubura::append(args[2], args[3].toInt(), args[4].toInt());
    if (args.size() == 4 && args[1] == QStringLiteral("list")) return tsubura::list(args[2], args[3]);
    std::fprintf(stderr, "usage: results_file_probe append FILE FIRST COUNT | list FILE OUT\n");
    return 2;
}
