// The hub's side of the progress report: where its bands come from and when its lists fill.
#include <QPushButton>

#include "hub/other_students.h"
#include "hub/report_band.h"
#include "hub/report_heading.h"
#include "hub/windows/seisekitime1.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "shell/shared_state.h"
#include "store/results_store.h"

namespace tsubura {

namespace {

// The runs a report is drawn from; a failed read ends the program.
std::vector<LoadedResult> bandRecords(const SharedState &state, Platform &platform) {
    // Any pause the store asks for while reading is handed to the platform's waiter.
    const Pause pause = [&platform](int ms) { platform.waiter.wait(ms); };
    std::vector<LoadedResult> records;
    if (const std::optional<CoreError> error =
            readBandRecords(ResultsStore(state.folders, {OpenMode::CreateIfMissing, pause}), &records))
        reportAndEnd(platform, error->message);
    return records;
}

}  // namespace

// The panel gets two callbacks, not data: bands and heading are worked out each time the panel
// asks, from the store and the clock as they are then.
void seisekitime1::buildReport() {
    report_ = new ReportPanel(
        *this, platform_, [this](int student, const std::vector<int> &levels) { return reportBands(student, levels); },
        [this](int student) { return reportHeading(state_, student, platform_.clock.now().date()); });
}

void seisekitime1::showGraph() {
    const int student = state_.currentStudentNo;
    // The records are read from the store again on every call; firstLevelsRun gets them with the
    // student, the level count and the current time.
    report_->showReport(student, firstLevelsRun(bandRecords(state_, platform_), student, state_.levelCount,
                                                platform_.clock.now()));
    // Focus order is set again after the report is shown, so it sees the panel in its shown state.
    applyFocusOrder();
}

void seisekitime1::fillReportChoices() {
    report_->fillLevels(state_.levelCount);
    QStringList lines;
    // A roster error is shown but does not stop the fill: the other-students choice still gets
    // whatever `lines` holds after the call.
    if (const std::optional<RosterError> error = otherStudentLines(state_, &lines))
        platform_.messages.show(error->where() + QStringLiteral("\n") + error->message);
    report_->fillOtherStudents(lines);
}

std::vector<ReportBand> seisekitime1::reportBands(int student, const std::vector<int> &levels) {
    const std::vector<LoadedResult> records = bandRecords(state_, platform_);
    // Bands rank by today's points only when the hub's points order is Today; any other order
    // ranks by total points.
    const BandSettings settings{gradeFilter_, view_.pointsOrder == PointsOrder::Today ? RankingView::PointsToday
                                                                                       : RankingView::PointsTotal};
    // One read of the store and one of the clock serve every band, so all bands are built from the
    // same records and the same moment.
    const QDateTime now = platform_.clock.now();
    std::vector<ReportBand> bands;
    // The loop ends at the first level the program does not have.
    for (int level : levels) {
        // Example: with levelCount 3 and levels {1, 4, 2}, only band 1 is built; level 2 is never
        // reached because 4 stops the loop.
        if (level > state_.levelCount) break;
        bands.push_back(reportBand(state_, records, level, student, now, settings));
    }
    return bands;
}

}  // namespace tsubura
