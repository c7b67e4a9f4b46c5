#pragma once

#include <QString>
#include <vector>

namespace tsubura {

struct SharedState;
struct StudentEntry;

// One student's row of the name list.
struct NameRow {
    int gradeIndex = 0;  // the grade the filter tests
    QString shown;       // grade label, space, name, filler, figure A, "/", figure B
    int number = 0;      // student number
};

// The rows of the name list, gathered one listed student at a time while the roster loads.
class NameRows {
public:
    void clear() { rows_.clear(); }
    // The row of `entry`: its grade from the school year of the last roster load, and two of its
    // figures summed over levels 1 to 35 of the aggregates in `state`. displayOption 0: today's
    // and all-time count, 1: today's and all-time points, 2: today's points and count, 3: all-time
    // points and count.
    void add(const SharedState &state, const StudentEntry &entry, int displayOption);
    // The rows `gradeFilter` lets through, in the list's order: youngest first.
    std::vector<NameRow> listed(const QString &gradeFilter) const;

private:
    struct Written {
        QString text;  // the row as the list box kept it, which gives the order
        NameRow row;
    };
    std::vector<Written> rows_;
};

}  // namespace tsubura
