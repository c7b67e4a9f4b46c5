// `roster import` of a 5000-student spreadsheet (decode, check every line, the roster's lines in
// Shift-JIS) against its floor: decoding the same UTF-8 bytes and encoding the text as Shift-JIS.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "bench_support.h"
#include "roster/roster_csv.h"
#include "shell/csv.h"
#include "shell/text_file.h"

namespace {

using namespace tsubura;

constexpr int kStudents = 5000;

// What a spreadsheet saves as "CSV UTF-8": a byte order mark, a heading, quoted names now and then.
const QByteArray &spreadsheet() {
    static const QByteArray bytes = [] {
        const char *family[] = {"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村", "小林", "髙橋"};
        const char *given[] = {"太郎", "花子", "翔太", "陽菜", "蓮", "結衣", "大翔", "さくら", "悠真", "美咲"};
        std::mt19937 random(2026);
        QString text = QStringLiteral("番号,生まれ年,名前,かな,状態\r\n");
        for (int i = 1; i <= kStudents; ++i) {
            QString name = QString::fromUtf8(family[random() % 10]) + QStringLiteral(" ") + QString::fromUtf8(given[random() % 10]);
            if (i % 7 == 0) name = QLatin1Char('"') + name + QStringLiteral(", 弟\"");
            text += QStringLiteral("%1,%2,%3,,%4\r\n").arg(QString::number(i), QString::number(2008 + int(random() % 12)), name,
                                                            QString::number(random() % 20 == 0 ? 2 : 0));
        }
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    }();
    return bytes;
}

void BM_DecodeAndEncode(benchmark::State &bench) {
    for (auto _ : bench) {
        const QString text = QString::fromUtf8(spreadsheet());
        const std::optional<QByteArray> bytes = encodeWindows31j(text);
        benchmark::DoNotOptimize(bytes->data());
    }
}
BENCHMARK(BM_DecodeAndEncode)->Unit(benchmark::kMicrosecond);

void BM_RosterImport(benchmark::State &bench) {
    for (auto _ : bench) {
        const DecodedCsv decoded = decodeCsv(spreadsheet(), CsvEncoding::Detect);
        const RosterCsv roster = readRosterCsv(decoded.text, 2026);
        if (!roster.problems.empty() || roster.rows.size() != kStudents) std::abort();
        const std::optional<QByteArray> bytes = encodeWindows31j(rosterFileLines(roster.rows).join(QStringLiteral("\r\n")));
        benchmark::DoNotOptimize(bytes->data());
    }
}
BENCHMARK(BM_RosterImport)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
    return tsubura::bench::runWithRatio(argc, argv, "BM_RosterImport", "BM_DecodeAndEncode",
                                        "ratio roster import/decode+encode (5000 students)");
}
