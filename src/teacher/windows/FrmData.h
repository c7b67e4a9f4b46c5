#pragma once

#include <QList>
#include <cstdint>

#include "platform/scaled_form.h"
#include "teacher/data_roster.h"
#include "teacher/record_list.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace tsubura {

struct SharedState;
struct Platform;
struct EditError;
class Navigator;
class ResultsStore;

// The teacher's window onto the results file: every stored run with the student's name and
// grade, the correction of one run's time and student, the removal of one run, and a printout.
// An edit acts on the record its line was read from, and only while the file still holds it.
class FrmData : public ScaledForm {
    Q_OBJECT

public:
    FrmData(SharedState &state, Platform &platform, Navigator &navigator, QWidget *parent = nullptr);

    // Opening: the list built. The navigator calls it once the window is shown.
    void open();
    // The roster and the results file read afresh into the list; the edit panel hidden.
    void buildList();

    void openEditor(int row);  // a line double-clicked, or Enter on it
    void hideEditor();         // a click on a line, or Escape
    void showStudentGrade(const QString &chooserText);
    void writeCorrection();  // "変更して記録"
    void deleteRecord();     // "消去"
    void printList();        // "印刷"
    void leave();            // "戻る"
    void requestClose() override { leave(); }  // the window manager's close button

    // The record the edit panel shows, 0 when it is hidden.
    std::int64_t selectedRecord() const { return editing_ ? selected_.number : 0; }
    const RecordList &list() const { return list_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void buildEditPanel();
    void buildIdleButtons();
    ResultsStore store() const;
    // After a change: the list built again with `row` selected (the last line when it is past it).
    void rebuildAt(int row);
    // A chooser text that fits the chooser, so its student number always shows.
    QString fittedChooserText(const QString &text) const;
    // A refused edit: its message; the list built again when the file changed under it.
    void reportEditError(const EditError &error);

    SharedState &state_;
    Platform &platform_;
    Navigator &navigator_;

    DataRoster roster_;
    RecordList list_;
    ListedRecord selected_;  // the record of the edit panel
    int selectedRow_ = -1;
    bool editing_ = false;

    QLabel *countLabel_;
    QLabel *label5_;
    QListWidget *list1_;
    QWidget *picture3_;  // the edit panel
    QLabel *label1_;
    QLabel *label2_[5] = {};  // 1 level, 2 date, 4 grade
    QComboBox *combo1_;
    QLineEdit *text1_1_;
    QScrollBar *vScroll1_;
    QPushButton *command2_;
    QPushButton *command3_;
    QPushButton *command17_;
    QPushButton *command4_;
    QList<QPushButton *> idleButtons_;  // the buttons that do nothing
    QWidget *picture1_;                 // "Just a moment,please."
};

}  // namespace tsubura
