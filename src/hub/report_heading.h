#pragma once

#include <QDate>
#include <QString>

namespace tsubura {

struct SharedState;

// What a printed report says of itself above its first band, so a page filed away still tells
// whose it is and when it was made.
struct ReportHeading {
    QString name;       // the roster name, trimmed
    QString grade;      // "小５"; nothing for a grown-up
    QString school;     // the school's label of the common data
    QString printedOn;  // "2026年12月10日"
};

ReportHeading reportHeading(const SharedState &state, int student, const QDate &printedOn);

}  // namespace tsubura
