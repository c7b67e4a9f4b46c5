#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

#include "hub/ranking_lines.h"
#include "shell/core_error.h"
#include "shell/shared_state.h"

namespace tsubura {

class ResultsStore;

// The figures of one band of the progress report: one computation for the screen, the
// printer and tsubura-data. The painter adds only what the page decides: W, H, f = W / 2,
// C = H / 3, N = the band's top, the fonts, line widths and colours, and the clipping.

// Positions in a band: x in units of f (half the page width), y in units of C (a third of the
// page height) below the band's top line N. They may lie outside the band (a very slow run,
// plotted at its true height, lies above N: y < 0); the painter clips every point and line to
// its own band.
struct BandPoint {
    double x = 0;
    double y = 0;
};

struct PlottedRun {
    BandPoint at;
    bool personalBest = false;  // red (255, 0, 0); otherwise blue (0, 0, 255)
};

// Text whose top-left corner stands at `at`, in the band's base font.
struct BandLabel {
    BandPoint at;
    QString text;
};

// y = N + 0.05 C + step × d (d = 0.08 C on the screen, 0.06 C on a printer); x = 1.05 f; in the
// figures font (1.5 × the base size). Line i of the block has step i, whether or not a
// line above it is left out, so the blocks of all bands line up; line 10 stands half a step
// further, at 10.5.
struct FigureLine {
    double step = 0;
    QString text;
};

struct ReportBand {
    int level = 0;
    QString title;        // programTitle + " " + the level's column title
    QString studentName;  // the roster name, trimmed: written above the first band of a page
    int scaleTop = 10;    // seconds
    std::vector<PlottedRun> runs;      // in file order
    std::vector<BandPoint> bestLine;   // the personal bests in order, joined by a line of width 3
    std::vector<BandLabel> labels;     // "0秒", the top, the best times and dates, the last run's date
    std::vector<FigureLine> figures;   // the figures block, lines 5 and 9 left out when their condition fails
    // The plotted runs that fall outside the band, so a reader learns what the graph leaves out.
    int timeOuts = 0;     // runs without a time (99998 s and above)
    int beyondScale = 0;  // other runs outside the band: slower than its scale shows
};

constexpr double kBandDepth = 0.9;  // a band's height, in units of C: what lies outside is not drawn

// What the hub has chosen when the report is drawn.
struct BandSettings {
    // The hub's grade filter: it filters the band rankings, and a student outside it gets no
    // runs plotted (the counts and averages still count them).
    QString gradeFilter = QStringLiteral("全学年");
    // The hub's current points order, for the rank by points: PointsTotal (cumulative, as a new
    // hub starts) or PointsToday.
    RankingView pointsOrder = RankingView::PointsTotal;
};

constexpr int kBandRecordsRead = 20000;  // a band looks at the newest 20000 records
constexpr int kBandDays = 3650;          // of the last 3650 days

// The numeric fields of the newest 20000 records, every one of them, oldest first: one read for
// a whole report. (The aggregation's state.loadedResults holds the same records but those of
// student 0, whose runs a band counts among the whole school's; it serves as well where that
// does not matter.) A failure comes back as "成績ランダムファイル表示" + description + number.
std::optional<CoreError> readBandRecords(const ResultsStore &store, std::vector<LoadedResult> *records);

// The band of `level` for `student` as of `now`, from `records` (oldest first, as
// readBandRecords or the aggregation leaves them) in one pass, and from the aggregation's tables
// in `state` for the rankings. `level` is one of the program's levels (1..levelCount); any other
// level has no runs. A run counts (n, the averages, the run axis) when it is below 1800 seconds;
// slower runs are still plotted.
ReportBand reportBand(const SharedState &state, std::span<const LoadedResult> records, int level, int student,
                      const QDateTime &now, const BandSettings &settings = {});

// The figures block alone as plain lines: the texts of reportBand(...).figures.
QStringList figureTexts(const ReportBand &band);

// What a printed band says of the runs its graph leaves out, the zeros included.
QString undrawnRunsText(const ReportBand &band);

// The levels a report opens on: the first `count` levels (1..levelCount, in order) on which
// `student` has a run among `records` in the band window, or levels 1 to `count` (as far as
// the program has them) when there is none.
std::vector<int> firstLevelsRun(std::span<const LoadedResult> records, int student, int levelCount,
                                const QDateTime &now, int count = 3);

}  // namespace tsubura
