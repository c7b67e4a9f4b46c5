#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

#include "hub/report_band.h"
#include "hub/report_heading.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tsubura {

class ScaledForm;
struct Platform;

// The report's picture on the screen: a page the report is painted on, kept until cleared.
class ReportPicture : public QWidget {
public:
    explicit ReportPicture(QWidget *parent);
    // A blank page of the widget's size.
    void clear();
    QImage &page() { return page_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage page_;
};

// The hub's progress report: the picture, the level selector, the other students and printing.
// It asks `bandsOf` for the bands of a student on the chosen levels and `headingOf` for what
// stands on top of each page (the name alone on the screen).
class ReportPanel : public QWidget {
public:
    using BandsOf = std::function<std::vector<ReportBand>(int student, const std::vector<int> &levels)>;
    using HeadingOf = std::function<ReportHeading(int student)>;

    ReportPanel(ScaledForm &form, Platform &platform, BandsOf bandsOf, HeadingOf headingOf);

    // The personal view fills the level selector and the other-students list.
    void fillLevels(int levelCount);
    void fillOtherStudents(const QStringList &lines);
    void setPrintAllowed(bool allowed);

    // "グラフ": the student's report on `levels` (these alone are selected), on the screen.
    void showReport(int student, const std::vector<int> &levels);
    // "他の人のデータを見る": the other-students list instead of its button.
    void showOtherStudents();
    // "表示" or a click in a list: each selected student's report in turn on the screen (the last
    // one drawn stays), or the current one's when none is selected.
    void drawSelected();
    // "印刷": one document per selected student (or the current one) on the default printer.
    // A second press while it prints does nothing.
    void printSelected();
    bool isPrinting() const { return printing_; }

    int reportStudent() const { return reportStudent_; }
    std::vector<int> selectedLevels() const;
    std::vector<int> selectedStudents() const;
    ReportPicture *picture() const { return picture12_; }
    QLabel *progress() const { return label22_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void drawOnScreen(int student);
    bool print(int student);

    ScaledForm &form_;
    Platform &platform_;
    BandsOf bandsOf_;
    HeadingOf headingOf_;
    int reportStudent_ = 0;
    bool printAllowed_ = false;
    bool printing_ = false;

    ReportPicture *picture12_;
    QListWidget *list3_;  // the level selector
    QListWidget *list2_;  // the other students
    QPushButton *command25_;
    QPushButton *command24_[2];
    QPushButton *command18_;
    QLabel *label22_;  // the print's progress
};

}  // namespace tsubura
