/*
 * Prints the hub's ranking list for one level as a chosen student sees it. The options are checked
 * first: the level's slot range, the view word and the grade filter. Then the installation is
 * loaded so the level can be checked against the program's real level count. The roster is then
 * loaded as of --now, the student must be on it, and the results file is aggregated as of that
 * same moment. After that, rankingLines formats the list from the shared state.
 */
#include "command_line.h"
#include "commands.h"
#include "hub/ranking_lines.h"
#include "installation.h"

namespace tsubura::data_tool {

int runRanking(const QString &programDir, const QStringList &arguments) {
    const Options options(arguments, {QStringLiteral("--level"), QStringLiteral("--view"), QStringLiteral("--student"),
                                      QStringLiteral("--grade-filter"), QStringLiteral("--now")});
    const int level = options.integer(QStringLiteral("--level"), 1, kLevelSlots - 1);
    const int student = options.integer(QStringLiteral("--student"), 0, kStudentSlots - 1);
    const QString viewName = options.value(QStringLiteral("--view")).value_or(QString());
    // An absent --view yields an empty text, which is none of the three words, so --view is in
    // effect required.
    RankingView view = RankingView::Time;
    if (viewName == QStringLiteral("total"))
        view = RankingView::PointsTotal;
    else if (viewName == QStringLiteral("today"))
        view = RankingView::PointsToday;
    else if (viewName != QStringLiteral("time"))
        throw UsageError(DataTool::tr("--view must be time, total or today"));
    const QString gradeFilter = gradeFilterOption(options);
    const QDateTime now = options.now();

    SharedState state;
    loadInstallation(state, programDir);
    // Only now is the program's level count known; the slot range at 207 is the coarser check.
    if (level > state.levelCount)
        throw UsageError(DataTool::tr("--level %1: the program has levels 1 to %2").arg(level).arg(state.levelCount));
    loadRosterOrFail(state, now);
    requireInRoster(state, student);
    aggregateOrFail(state, now);
    const QStringList lines = rankingLines(state, level, view, student, gradeFilter);
    // An empty list prints nothing, not a lone newline.
    print(lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    return 0;
}

}  // namespace tsubura::data_tool
