#pragma once

#include <QString>

#include "platform/scaled_form.h"
#include "teacher/distribution_cache.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tsubura {

struct SharedState;
struct Platform;
class Navigator;

// The criteria editor: the criteria table in a grid, typed over through an edit box that floats
// over the current cell, saved back to the file; beside it how the stored runs of the current
// level spread over 10-second bands. The controls are built in frmtimedata_layout.cpp.
class FrmTimeData : public ScaledForm {
    Q_OBJECT

public:
    FrmTimeData(SharedState &state, Platform &platform, Navigator &navigator, QWidget *parent = nullptr);

    // Opening: the grid read from the file, the edit box over row 1, column 1.
    void activate();

    bool TextToGrid転送();  // the grid read anew from the file ("元に戻す"); false when it cannot be read
    bool GridToText転送();  // the grid written to the file and the criteria reloaded ("更新記録"); false when refused
    void leave();           // "戻る": asks to save a changed grid, then back to a new hub
    void requestClose() override { leave(); }  // the window manager's close button
    void showDistribution();  // either option: the distribution panel shown and refreshed
    // A click on a cell: the edit box over it (the heading row and column are not cells to edit).
    void clickCell(int row, int column);

    int gridChanged() const { return gridChanged_; }
    int lastRow() const { return lastRow_; }
    int shownLevel() const { return shownLevel_; }
    int currentRow() const { return row_; }
    int currentColumn() const { return column_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls, in frmtimedata_layout.cpp.
    void buildTexts();
    void buildGrid();
    void buildButtons();
    void buildDistributionPanel();
    void buildWaitingPanel();
    void fitGrid();  // column widths and row heights for the grid's present size

    // A key in the edit box; true when it is used up for moving and must not reach the box.
    bool editKey(QKeyEvent *event);
    void moveTo(int row, int column);
    void copyDown();  // Shift+Down: the edit text down the column, one more row each time
    void editTextChanged(const QString &text);
    void fillEditBox();  // the current cell's text, the caret at its end
    void placeEditBox();
    void showExplanation();
    void refreshDistribution();
    QString criteriaFile() const;

    SharedState &state_;
    Platform &platform_;
    Navigator &navigator_;
    DistributionCache distribution_;

    int gridChanged_ = 0;
    int lastRow_ = 0;
    int shownLevel_ = 0;
    bool loaded_ = false;  // the grid holds the file: without it a save would empty the table
    int row_ = 0;          // the current cell; row 0 while there is no level row
    int column_ = 1;
    int selectionEnd_ = 0;  // the last row Shift+Down reached
    bool distributionShown_ = false;
    bool refreshing_ = false;
    int listedLevel_ = -1;     // what the lists show: the level and the cache's read it came from
    int listedRead_ = -1;
    QString lastResultsError_;  // shown once, not again on every key while it lasts

    QTableWidget *mSFlexGrid1_;
    QLineEdit *gridinputtext_;
    QLabel *label1_;
    QLabel *label2_;
    QLabel *label5_;
    QLabel *label6_;
    QLabel *explanation_;
    QPushButton *command1_;
    QPushButton *command2_;
    QPushButton *command3_;
    QPushButton *command4_;
    QPushButton *command6_;
    QRadioButton *option1_[2];
    QWidget *picture3_;
    QListWidget *list3_;
    QListWidget *list4_;
    QWidget *picture6_;
};

}  // namespace tsubura
