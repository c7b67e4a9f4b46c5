#pragma once

#include <QStringList>
#include <functional>

#include "platform/scaled_form.h"
#include "roster/name_rows.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tsubura {

struct SharedState;
struct Platform;
class Navigator;

// The name selection window: lists the roster with two figures per student, narrows it by grade
// and lets a student confirm a name, which opens the hub through the navigator.
class namesel : public ScaledForm {
    Q_OBJECT

public:
    // `playWrongSound` plays a random file of sound event 4 (O.K. with no name chosen).
    namesel(SharedState &state, Platform &platform, Navigator &navigator, std::function<void()> playWrongSound,
            QWidget *parent = nullptr);

    // Load, then the first activation. Showing the window runs it once; tests call it directly.
    void start();
    // The load sequence: colours, seed, the list with option 0, title, wait panel hidden.
    void load();
    // The activation sequence: option 1, the list rebuilt, filter reset, the selection line flashed.
    void activate();

    void 名簿表示();  // rebuild the name list; repeated failures end the program

    void showSelectedRow(int row);  // its number taken, its start in the selection line
    void confirmRow(int row);       // a double click: the row up to its "/", then O.K.
    void confirmName();             // O.K. (button, "1", Enter or space in the list)
    void showFigures(int option);   // a display option chosen
    void filterByGrade(const QString &filter);
    void showVersion();             // the title clicked
    void leaveForLauncher();        // button or "0": starts the launcher and ends
    void requestClose() override;   // the window manager's close button: as the launcher button

    int displayOption() const { return displayOption_; }
    int attemptCounter() const { return attemptCounter_; }
    int listBuilds() const { return listBuilds_; }
    double progressMark() const { return progressMark_; }
    const QStringList &numberList() const { return numberList_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Takes the student number of a name row into Label2; the separator row resets the line.
    bool takeRowNumber(int row);
    // True when the key was one of the window's own.
    bool handleKey(QObject *target, const QKeyEvent &event);
    void restartList();
    void selectFirstRow();
    void setOptionChecked(int index);

    SharedState &state_;
    Platform &platform_;
    Navigator &navigator_;
    std::function<void()> playWrongSound_;

    int displayOption_ = 0;
    int attemptCounter_ = 0;
    int listBuilds_ = 0;
    double progressMark_ = 0;
    bool filterFilled_ = false;
    bool started_ = false;
    bool inActivation_ = false;

    NameRows sortedRows_;     // List2
    QStringList numberList_;  // List3: student numbers of the name list's rows after the first

    QLabel *label4_;  // the title
    QPushButton *command7_;
    QLabel *label1_;  // the selection line
    QLabel *label2_;  // the selected number, never shown
    QPushButton *command14_;
    QRadioButton *option1_[4];
    QComboBox *combo1_;
    QListWidget *list1_;
    QWidget *picture5_;  // the wait panel
};

}  // namespace tsubura
