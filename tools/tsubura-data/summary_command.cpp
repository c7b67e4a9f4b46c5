/*
 * Prints a tab-separated summary of the loaded results to standard output. runSummary fills a
 * SharedState from the installation, roster and aggregation, then writes a heading row in English
 * or Japanese. It adds one row per level and student pair that has at least one loaded run, and
 * ends with a row of best times for each level. cellText keeps names from breaking the column
 * layout.
 */
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "installation.h"

namespace tsubura::data_tool {

namespace {
// A tab or line break inside a name would split its row.
QString cellText(QString text) {
    // The text is taken by value, so replacing characters in place leaves the caller's string
    // unchanged.
    for (QChar &c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return text;
}
}  // namespace

int runSummary(const QString &programDir, const QStringList &arguments) {
    const Options options(arguments, {QStringLiteral("--now"), QStringLiteral("--headings")});
    // The same moment goes to both roster loading and aggregation.
    const QDateTime now = options.now();
    const bool english = headingsOption(options) == Headings::English;
    SharedState state;
    // These calls fill the shared state before any row reads from it.
    loadInstallation(state, programDir);
    loadRosterOrFail(state, now);
    aggregateOrFail(state, now);

    // Only the pairs that have a loaded run get a row.
    std::vector<bool> present(std::size_t(kLevelSlots) * kStudentSlots);
    // Index is level * kStudentSlots + student, so both must stay below their slot counts. A pair
    // with several runs is marked once and gets one row.
    for (const LoadedResult &run : state.loadedResults)
        present[std::size_t(run.level) * kStudentSlots + std::size_t(run.student)] = true;

    QString out;
    // Only a capacity guess, about 64 characters per run plus room for headings; longer output
    // still grows.
    out.reserve(64 * qsizetype(state.loadedResults.size()) + 1024);
    out += english ? QStringLiteral("level\tstudent\tname\ttodayCount\ttodayPoints\ttotalCount\ttotalPoints\trecentCount\t"
                                    "recentPoints\toverusePeriodCount\toverusePeriodPoints\tbestTime\n")
                   : QStringLiteral("レベル\t生徒番号\t名前\t今日の回数\t今日のポイント\t累計回数\t累計ポイント\t判定期間の回数\t"
                                    "判定期間のポイント\tやりすぎ期間の回数\tやりすぎ期間のポイント\tベストタイム\n");
    const QChar tab = QLatin1Char('\t');
    // Slot 0 is skipped for both loops, so rows go by ascending level and then by ascending
    // student.
    for (int level = 1; level < kLevelSlots; ++level) {
        for (int student = 1; student < kStudentSlots; ++student) {
            if (!present[std::size_t(level) * kStudentSlots + std::size_t(student)]) continue;
            // Columns follow the heading order; only the name goes through cellText.
            out += QString::number(level) + tab + QString::number(student) + tab +
                   cellText(rosterName(state, student)) + tab + numberText(state.todayCount(level, student)) + tab +
                   QString::number(state.todayPoints(level, student)) + tab +
                   QString::number(state.totalCount(level, student)) + tab +
                   QString::number(state.totalPoints(level, student)) + tab +
                   QString::number(state.recentCount(level, student)) + tab +
                   QString::number(state.recentPoints(level, student)) + tab +
                   QString::number(state.overusePeriodCount(level, student)) + tab +
                   QString::number(state.overusePeriodPoints(level, student)) + tab +
                   QString::number(state.bestTime(level, student)) + QLatin1Char('\n');
        }
    }
    out += english ? QStringLiteral("levelBestTime") : QStringLiteral("レベルのベストタイム");
    // Every level from 1 gets a cell here, including levels that had no rows above.
    for (int level = 1; level < kLevelSlots; ++level) out += tab + QString::number(state.levelBestTime[std::size_t(level)]);
    out += QLatin1Char('\n');
    print(out);
    return 0;
}

}  // namespace tsubura::data_tool
