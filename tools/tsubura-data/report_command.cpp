/*
 * Runs the report command: it prints the figures block of each requested level's band for one
 * student and, with --pdf, draws the report's pages into a PDF. Options are checked first. The
 * installation is then loaded, the PDF destination is checked against its folders, and the level
 * list is checked against its level count. After that come the roster, the aggregated results and
 * the newest records. Each level's ReportBand feeds both the text output and, once all are built,
 * writeReportPdf.
 */
#include "command_line.h"
#include "commands.h"
#include "hub/report_band.h"
#include "installation.h"
#include "report_pdf.h"

namespace tsubura::data_tool {

namespace {

// "1,3,2": the levels in the order given, each one of the program's.
std::vector<int> levelList(const QString &text, int levelCount) {
    // Levels keep the order given and may repeat. Items are trimmed, so "1, 3" gives 1 and 3,
    // while "1,,3" or an empty text has an empty item that toInt rejects, which makes it a
    // UsageError.
    std::vector<int> levels;
    for (const QString &item : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int level = item.trimmed().toInt(&ok);
        if (!ok || level < 1 || level > levelCount)
            throw UsageError(
                DataTool::tr("--levels %1: each level must be one of the program's levels 1 to %2").arg(text).arg(levelCount));
        levels.push_back(level);
    }
    return levels;
}

}  // namespace

int runReport(const QString &programDir, const QStringList &arguments) {
    const Options options(arguments, {QStringLiteral("--student"), QStringLiteral("--levels"), QStringLiteral("--now"),
                                      QStringLiteral("--grade-filter"), QStringLiteral("--points-order"),
                                      QStringLiteral("--pdf")});
    const int student = options.integer(QStringLiteral("--student"), 0, kStudentSlots - 1);
    const std::optional<QString> levelsText = options.value(QStringLiteral("--levels"));
    if (!levelsText) throw UsageError(DataTool::tr("%1 is required").arg(QStringLiteral("--levels")));
    BandSettings settings;
    settings.gradeFilter = gradeFilterOption(options);
    // Only "today" changes settings.pointsOrder; "total" leaves BandSettings' own default.
    const QString order = options.valueOr(QStringLiteral("--points-order"), QStringLiteral("total"));
    if (order == QStringLiteral("today"))
        settings.pointsOrder = RankingView::PointsToday;
    else if (order != QStringLiteral("total"))
        throw UsageError(DataTool::tr("--points-order must be total or today"));
    const QDateTime now = options.now();

    SharedState state;
    loadInstallation(state, programDir);
    const std::optional<QString> pdfPath = options.value(QStringLiteral("--pdf"));
    // The destination is refused before the roster or results are read, so a bad --pdf path ends
    // the command without that work.
    if (pdfPath) requirePdfDestination(*pdfPath, state.folders);
    const std::vector<int> levels = levelList(*levelsText, state.levelCount);
    loadRosterOrFail(state, now);
    requireInRoster(state, student);
    aggregateOrFail(state, now);
    const std::vector<LoadedResult> records = readBandRecordsOrFail(state);

    std::vector<ReportBand> bands;
    QString out;
    // Each level gets one band, in the order given. The text gives a "level N" line followed by
    // that band's figure lines, and the bands are kept for the PDF.
    for (const int level : levels) {
        bands.push_back(reportBand(state, records, level, student, now, settings));
        out += QStringLiteral("level %1\n").arg(level);
        for (const QString &line : figureTexts(bands.back())) out += line + QLatin1Char('\n');
    }
    // The PDF is written before anything is printed, so if writing it throws, no figures reach
    // stdout.
    if (pdfPath) writeReportPdf(*pdfPath, reportHeading(state, student, now.date()), bands);
    print(out);
    return 0;
}

}  // namespace tsubura::data_tool
