/*
 * Exercises the level-criteria editor window end to end by driving its floating edit box, grid,
 * buttons and option controls the way a user would. Each test gets a fresh temporary program-data
 * folder holding a seven-level criteria file and a fake platform that records messages and answers
 * questions. The fixture writes the file before `editor()` constructs and activates the window, so
 * a test that changes the file, the level count or the results must do so before calling
 * `editor()`. Checks cover grid cells, yellow marks, the change counter, the bytes on disk,
 * messages shown, navigator calls and the distribution lists.
 */
#include "teacher/windows/FrmTimeData.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "platform/system/system_file.h"
#include "platform_fakes.h"
#include "shell/shared_state.h"
#include "shell/text_file.h"
#include "store/level_criteria.h"
#include "store/results_store.h"
#include "test_support.h"
#include "window_manager.h"

namespace tsubura {
namespace {

// First line of the criteria file, expected back byte for byte after a save; its twelve fields,
// the last three empty, are why every saved line must hold exactly eleven commas.
const QString kHeading = QStringLiteral("目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,");
// Background that marks a cell as typed over; moving onto a cell or copying into it does not set
// it.
const QColor kYellow(255, 255, 0);

// Seven levels whose cells differ from row to row, so a copy down a column shows.
QStringList criteriaLines() {
    // Example: level 3 gives "25,50,300,10,1.5,20,0,7,1,,,z3", so columns 1 to 3 and column 12
    // differ between levels while the rest repeat.
    QStringList lines{kHeading};
    for (int level = 1; level <= 7; ++level)
        lines << QStringLiteral("%1,%2,%3,10,1.5,20,0,7,1,,,z%4").arg(10 + 5 * level).arg(20 + 10 * level).arg(100 * level).arg(level);
    return lines;
}

// One run to append to the results file; 99999 seconds is used in the distribution test as a run
// far beyond every bucket.
struct StoredRun {
    int level;
    int student;
    std::int32_t seconds;
};

class EditorTest : public ::testing::Test {
protected:
    // The criteria file is written here, before any window exists, so tests that rewrite it
    // afterwards must do so before calling `editor()`.
    EditorTest() {
        state->folders.programDataDir = dir.path();
        state->programTitle = QStringLiteral("ツブラ");
        dir.writeText(kCriteriaFileName, criteriaLines());
    }

    // Each call replaces the previous window, which the `unique_ptr` destroys, so a loop can open
    // a fresh editor per case; the fixed size matters because column widths and row heights derive
    // from the grid's size.
    FrmTimeData &editor() {
        form = std::make_unique<FrmTimeData>(*state, fake.platform, navigator);
        form->resize(1024, 768);
        form->show();
        form->activate();
        return *form;
    }
    // All runs share one timestamp; the assertion expects `appendAll` to return a false value,
    // which stops the calling test when the append does not succeed.
    void appendRuns(const std::vector<StoredRun> &runs) const {
        std::vector<ResultRecord> records;
        for (const StoredRun &r : runs)
            records.push_back(makeResultRecord(QDateTime(QDate(2026, 12, 1), QTime(10, 0)), r.student, r.level, r.seconds, {}));
        // Uses a new `ResultsStore` on the same folders the editor reads, so runs appended after
        // the window opened are seen only when the editor reads the file again.
        ASSERT_FALSE(ResultsStore(state->folders).appendAll(records));
    }

    // A missing control records a failure naming it but still returns the null pointer to the
    // caller.
    template <typename T>
    T *control(const QString &name) {
        T *found = form->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit *box() { return control<QLineEdit>(QStringLiteral("Gridinputtext")); }
    QTableWidget *grid() { return control<QTableWidget>(QStringLiteral("MSFlexGrid1")); }
    QString cell(int row, int column) { return grid()->item(row, column)->text(); }
    bool yellow(int row, int column) { return grid()->item(row, column)->background().color() == kYellow; }
    // Keys and typed text go to the edit box, so every navigation and edit passes through the
    // box's own key handling rather than the grid's.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(box(), k, modifiers); }
    void type(const QString &text) { QTest::keyClicks(box(), text); }
    // Collects a list widget's rows as text, top to bottom, for comparing whole distribution
    // lines.
    QStringList lines(const QString &list) {
        QStringList out;
        QListWidget *w = control<QListWidget>(list);
        for (int i = 0; i < w->count(); ++i) out << w->item(i)->text();
        return out;
    }
    QByteArray criteriaBytes() const { return dir.readBytes(kCriteriaFileName); }

    test::TempDir dir;
    std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
    test::FakePlatform fake;
    test::NavigatorRecorder navigator;
    std::unique_ptr<FrmTimeData> form;
};

TEST_F(EditorTest, OpensOnLevelOneAndSavesEveryLevelAsTyped) {
    FrmTimeData &w = editor();
    // Eight rows are the heading row plus seven levels; thirteen columns are the level-number
    // column plus the twelve fields of each line.
    ASSERT_EQ(grid()->rowCount(), 8);
    ASSERT_EQ(grid()->columnCount(), 13);
    EXPECT_EQ(cell(0, 0), QStringLiteral("レベル"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("目標Time"));
    EXPECT_EQ(cell(0, 9), QStringLiteral("禁期間"));
    // The twelfth heading field is empty, but the data field under it (`z3` for level 3) still
    // shows and is edited like the others.
    EXPECT_EQ(cell(0, 12), QString());
    EXPECT_EQ(cell(7, 0), QStringLiteral("7"));
    EXPECT_EQ(cell(3, 12), QStringLiteral("z3"));
    EXPECT_EQ(w.lastRow(), 7);
    EXPECT_EQ(w.currentRow(), 1);
    EXPECT_EQ(w.currentColumn(), 1);
    EXPECT_EQ(box()->text(), QStringLiteral("15"));
    // The box opens on level 1, column 1 with its caret at the end of "15", which is why typed
    // characters append.
    EXPECT_EQ(box()->cursorPosition(), 2);
    EXPECT_EQ(w.focusWidget(), box());
    EXPECT_EQ(box()->geometry(), grid()->visualItemRect(grid()->item(1, 1)));
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label2"))->text(),
              QStringLiteral("成績の基準となるデータを変更できます。\nプログラムを選んでください。"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("ColumnExplanation"))->text(),
              QStringLiteral("合格基準タイム\n　大部分の人ががんばったら出せそうなタイムにしてください"));
    // Column widths: a thirteenth each, the first criteria column 0.8 of the second.
    const int width = grid()->width() / 13;
    EXPECT_EQ(grid()->columnWidth(2), width);
    EXPECT_EQ(grid()->columnWidth(1), int(0.8 * width));
    // Rows take a thirty-third of the grid's height each.
    EXPECT_EQ(grid()->rowHeight(1), grid()->height() / 33);

    // Space empties the current cell first, so the typed "25" replaces "15" rather than appending
    // to it.
    key(Qt::Key_Space);
    type(QStringLiteral("25"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("25"));
    EXPECT_TRUE(yellow(1, 1));
    EXPECT_EQ(w.gridChanged(), 1);
    // Four steps right from column 1 reach column 5, which holds "1.5".
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    type(QStringLiteral("0"));  // typed characters go to the end: 1.5 -> 1.50
    EXPECT_EQ(cell(1, 5), QStringLiteral("1.50"));

    // After a successful save the change counter returns to 0 and no message is shown.
    control<QPushButton>(QStringLiteral("Command3"))->click();
    EXPECT_TRUE(fake.messages.shown.isEmpty());
    EXPECT_EQ(w.gridChanged(), 0);
    // The file is read back as Windows-31J text split on CRLF; the trailing CRLF after the last
    // line yields the empty ninth element.
    const QStringList written = decodeWindows31j(criteriaBytes()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(written.size(), 9);  // eight lines and the end of the last
    EXPECT_EQ(written[0], kHeading);
    // The line keeps "1.5" although the cell reads "1.50", so what is written for that column is
    // not the cell text verbatim.
    EXPECT_EQ(written[1], QStringLiteral("25,30,100,10,1.5,20,0,7,1,,,z1"));
    for (int line = 0; line < 8; ++line) EXPECT_EQ(written[line].count(QLatin1Char(',')), 11) << line;
    EXPECT_EQ(written[8], QString());
    // The program works with the new target at once.
    EXPECT_EQ(state->criteria[1].targetTime, 25);
    EXPECT_EQ(state->criteria[7].targetTime, 45);
}

TEST_F(EditorTest, KeysMoveWithinTheLevelsAndTheTwelveColumns) {
    FrmTimeData &w = editor();
    struct Step {
        Qt::Key key;
        int row, column;
    } steps[] = {
        {Qt::Key_Up, 1, 1},   {Qt::Key_Left, 1, 1},   {Qt::Key_Down, 2, 1},  {Qt::Key_Right, 2, 2},
        {Qt::Key_Escape, 2, 2}, {Qt::Key_Up, 1, 2},   {Qt::Key_Down, 2, 2},
    };
    for (const Step &s : steps) {
        key(s.key);
        EXPECT_EQ(w.currentRow(), s.row) << int(s.key);
        EXPECT_EQ(w.currentColumn(), s.column) << int(s.key);
        EXPECT_EQ(box()->text(), cell(s.row, s.column));
        EXPECT_EQ(box()->geometry(), grid()->visualItemRect(grid()->item(s.row, s.column)));
    }
    // Twenty presses overshoot on purpose: movement stops at row 7 and column 12.
    for (int i = 0; i < 20; ++i) key(Qt::Key_Right);
    for (int i = 0; i < 20; ++i) key(Qt::Key_Down);
    EXPECT_EQ(w.currentRow(), 7);
    EXPECT_EQ(w.currentColumn(), 12);
    EXPECT_EQ(box()->text(), QStringLiteral("z7"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("ColumnExplanation"))->text(), QString());

    // Moving fills the box with each cell's own text: nothing counts as typed.
    for (int row = 1; row <= 7; ++row)
        for (int column = 1; column <= 12; ++column) EXPECT_FALSE(yellow(row, column)) << row << "," << column;
    // Setting the box to the cell's own text marks nothing, so only a real change of text counts
    // as typing.
    box()->setText(cell(7, 12));
    EXPECT_FALSE(yellow(7, 12));
    EXPECT_EQ(w.gridChanged(), 0);

    // A click on a heading keeps the current cell; a click on a cell moves there.
    w.clickCell(0, 3);
    w.clickCell(4, 0);
    EXPECT_EQ(w.currentRow(), 7);
    EXPECT_EQ(w.currentColumn(), 12);
    w.clickCell(4, 6);
    EXPECT_EQ(box()->text(), QStringLiteral("20"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("ColumnExplanation"))->text(),
              QStringLiteral("やりすぎ禁止回数\n  何回やったらやりすぎ禁止にするか\n  "));
    w.clickCell(4, 9);
    EXPECT_EQ(control<QLabel>(QStringLiteral("ColumnExplanation"))->text(),
              QStringLiteral("やりすぎ判定をする日数\n　何日前からのポイントを有効にするか"));

    // Space empties the cell, Esc leaves everything as it is.
    key(Qt::Key_Space);
    key(Qt::Key_Escape);
    EXPECT_EQ(cell(4, 9), QString());
    EXPECT_TRUE(yellow(4, 9));
    EXPECT_EQ(w.gridChanged(), 1);
}

TEST_F(EditorTest, ShiftDownCopiesTheEditTextDownTheColumn) {
    FrmTimeData &w = editor();
    w.clickCell(7, 2);
    // From the last row there is no row below to copy into, so neither the cell nor the counter
    // changes.
    key(Qt::Key_Down, Qt::ShiftModifier);  // the last row: nothing
    EXPECT_EQ(cell(7, 2), QStringLiteral("90"));
    EXPECT_EQ(w.gridChanged(), 0);

    w.clickCell(3, 2);
    key(Qt::Key_Space);
    type(QStringLiteral("99"));
    // Each Shift+Down copies the box text one row further down while the current row stays at 3:
    // the first press fills row 4, the second row 5, and row 6 keeps 80.
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(w.currentRow(), 3);
    for (int row = 3; row <= 5; ++row) EXPECT_EQ(cell(row, 2), QStringLiteral("99")) << row;
    EXPECT_EQ(cell(6, 2), QStringLiteral("80"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("40"));
    // Only the typed cell is yellow; copied cells are not marked, though the copy still counts as
    // a change.
    EXPECT_TRUE(yellow(3, 2));
    EXPECT_FALSE(yellow(4, 2));
    EXPECT_FALSE(yellow(5, 2));
    EXPECT_EQ(cell(4, 1), QStringLiteral("30"));  // other columns stay
}

TEST_F(EditorTest, LeavingAsksOnlyAfterAChange) {
    using Answer = MessageSink::Answer;
    // Each case opens a fresh editor, optionally edits it, presses the back button and checks
    // whether the save question appeared, whether the file changed and whether the window left for
    // the hub.
    struct Case {
        const char *name;
        bool typed;      // a cell typed over
        // Shift+Down without typing copies "15" from level 1 into level 2, enough to trigger the
        // question.
        bool copied;     // a value copied down with Shift+Down only
        Answer answer;
        bool asked;
        bool saved;
        bool left;
    } cases[] = {
        {"unchanged", false, false, Answer::Yes, false, false, true},
        {"typed, no", true, false, Answer::No, true, false, true},
        {"typed, yes", true, false, Answer::Yes, true, true, true},
        {"copied, no", false, true, Answer::No, true, false, true},
        // Esc or the box's close button: the editor stays with what was typed.
        {"typed, put off", true, false, Answer::Cancel, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The file is rewritten each time because the "typed, yes" case saves over it.
        dir.writeText(kCriteriaFileName, criteriaLines());
        const QByteArray before = criteriaBytes();
        fake.messages.asked.clear();
        fake.messages.threeWayAsked.clear();
        fake.messages.choices = {c.answer};
        navigator.calls.clear();
        FrmTimeData &w = editor();
        // Typing "5" without Space appends to "15", giving the "155" checked below.
        if (c.typed) type(QStringLiteral("5"));
        if (c.copied) key(Qt::Key_Down, Qt::ShiftModifier);
        control<QPushButton>(QStringLiteral("Command4"))->click();

        ASSERT_EQ(fake.messages.asked.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(fake.messages.threeWayAsked, QStringList{QStringLiteral("データが変更されています。記録しますか？")});
            EXPECT_EQ(fake.messages.asked[0].title, QStringLiteral("注意"));
        }
        EXPECT_EQ(criteriaBytes() != before, c.saved);
        if (c.saved) {
            EXPECT_TRUE(decodeWindows31j(criteriaBytes()).contains(QStringLiteral("\r\n155,30,")));
        }
        // A departure is recorded as a single "hub" call; a cancelled departure leaves the list
        // empty and the window shown.
        EXPECT_EQ(navigator.calls, c.left ? QStringList{QStringLiteral("hub")} : QStringList());
        EXPECT_EQ(w.isVisible(), !c.left);
        if (!c.left) {
            EXPECT_EQ(cell(1, 1), QStringLiteral("155"));
            EXPECT_EQ(w.gridChanged(), 1);
        }
    }
}

TEST_F(EditorTest, ARefusedSaveKeepsTheFileTheGridAndTheChange) {
    FrmTimeData &w = editor();
    const QByteArray before = criteriaBytes();
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    // A comma typed into a cell would split the saved line into an extra field, and the save is
    // refused.
    type(QStringLiteral("1,5"));
    control<QPushButton>(QStringLiteral("Command3"))->click();
    ASSERT_EQ(fake.messages.shown.size(), 1);
    const QString message = fake.messages.shown[0].text;
    EXPECT_TRUE(message.contains(dir.file(kCriteriaFileName))) << message.toStdString();
    // The refusal message names the file and the level and column of the offending cell.
    EXPECT_TRUE(message.contains(QStringLiteral("レベル2 1列目（目標Time）"))) << message.toStdString();
    EXPECT_EQ(criteriaBytes(), before);
    EXPECT_EQ(cell(2, 1), QStringLiteral("1,5"));
    EXPECT_TRUE(yellow(2, 1));
    EXPECT_EQ(w.gridChanged(), 1);
    EXPECT_FALSE(control<QWidget>(QStringLiteral("Picture6"))->isVisible());

    // Leaving with Yes tries again; refused, the editor stays with what was typed.
    fake.messages.choices = {MessageSink::Answer::Yes};
    // `leave()` with a Yes answer saves again; the refused save keeps the window open and the file
    // untouched.
    w.leave();
    EXPECT_EQ(fake.messages.shown.size(), 2);
    EXPECT_TRUE(navigator.calls.isEmpty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(criteriaBytes(), before);
}

// Typed numbers are checked when saved; what an input method types full-width is stored as ASCII.
TEST_F(EditorTest, TypedNumbersAreStoredInAsciiAndANonNumberIsRefused) {
    FrmTimeData &w = editor();
    key(Qt::Key_Space);
    // `insert` puts the full-width digits in at once, like an input method committing text, rather
    // than as key presses.
    box()->insert(QStringLiteral("５０"));  // as an input method commits it
    control<QPushButton>(QStringLiteral("Command3"))->click();
    EXPECT_TRUE(fake.messages.shown.isEmpty()) << fake.messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(decodeWindows31j(criteriaBytes()).contains(QStringLiteral("\r\n50,30,100,")));
    EXPECT_EQ(cell(1, 1), QStringLiteral("50"));
    // On saving, both the cell and the box are rewritten with the ASCII digits.
    EXPECT_EQ(box()->text(), QStringLiteral("50"));
    EXPECT_EQ(state->criteria[1].targetTime, 50);

    const QByteArray before = criteriaBytes();
    w.clickCell(3, 2);
    key(Qt::Key_Space);
    // Letters pass the editing keys and are refused only when saving, naming level 3, column 2.
    type(QStringLiteral("abc"));
    control<QPushButton>(QStringLiteral("Command3"))->click();
    ASSERT_EQ(fake.messages.shown.size(), 1);
    const QString message = fake.messages.shown[0].text;
    EXPECT_TRUE(message.contains(dir.file(kCriteriaFileName))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("レベル3 2列目（最低Time）"))) << message.toStdString();
    EXPECT_EQ(criteriaBytes(), before);
    EXPECT_EQ(cell(3, 2), QStringLiteral("abc"));
    EXPECT_EQ(w.gridChanged(), 1);
}

// A level of the program that the file has no row for gets an empty row, to be filled in.
TEST_F(EditorTest, EveryLevelOfTheProgramHasARowAndAnEmptyOneMustBeFilled) {
    // The program has seven levels but the file only five, so rows 6 and 7 appear empty and the
    // save is refused at the first empty level, level 6.
    state->levelCount = 7;
    dir.writeText(kCriteriaFileName, criteriaLines().mid(0, 6));  // the heading and levels 1 to 5
    const QByteArray before = criteriaBytes();
    FrmTimeData &w = editor();
    ASSERT_EQ(grid()->rowCount(), 8);
    EXPECT_EQ(w.lastRow(), 7);
    EXPECT_EQ(cell(6, 0), QStringLiteral("6"));
    for (int column = 1; column <= 12; ++column) EXPECT_EQ(cell(7, column), QString()) << column;
    // Writes a screenshot to the render folder set at build time, for looking at by eye.
    QDir().mkpath(QStringLiteral(TSUBURA_RENDER_DIR));
    w.grab().save(QStringLiteral(TSUBURA_RENDER_DIR "/FrmTimeData-missing-levels.png"));
    for (int i = 0; i < 10; ++i) key(Qt::Key_Down);
    EXPECT_EQ(w.currentRow(), 7);

    control<QPushButton>(QStringLiteral("Command3"))->click();
    ASSERT_EQ(fake.messages.shown.size(), 1);
    EXPECT_TRUE(fake.messages.shown[0].text.contains(dir.file(kCriteriaFileName)));
    EXPECT_TRUE(fake.messages.shown[0].text.contains(QStringLiteral("レベル6 "))) << fake.messages.shown[0].text.toStdString();
    EXPECT_EQ(criteriaBytes(), before);

    // Filling columns 1 to 5 of both empty rows is enough for the save to pass; columns 6 to 12
    // stay empty and are written as empty fields.
    for (int row : {6, 7}) {
        w.clickCell(row, 1);
        // The cells start empty, so typing without Space gives exactly these values.
        for (const QString &typed : {QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("100"), QStringLiteral("10"),
                                     QStringLiteral("1")}) {
            type(typed);
            key(Qt::Key_Right);
        }
    }
    control<QPushButton>(QStringLiteral("Command3"))->click();
    // The count stays at 1, so the second save showed no new message.
    EXPECT_EQ(fake.messages.shown.size(), 1);
    const QStringList written = decodeWindows31j(criteriaBytes()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(written.size(), 9);
    EXPECT_EQ(written[7], QStringLiteral("20,40,100,10,1,,,,,,,"));
    EXPECT_EQ(state->criteria[7].minTime, 40);
}

// Keys that arrive while the distribution waits for another machine's lock move the current row:
// the distribution shown is of the row current once the read is done.
TEST_F(EditorTest, TheDistributionAfterALockWaitIsOfTheCurrentRow) {
    appendRuns({{1, 1, 12}, {4, 2, 30}});
    FrmTimeData &w = editor();
    int error = 0;
    // A second handle locks the whole results file, so the editor's read has to wait.
    SystemFile other = SystemFile::open(dir.file(kResultsFileName), FileOpen::ReadWrite, &error);
    ASSERT_TRUE(other.valid()) << error;
    ASSERT_EQ(other.lockWhole(true, false), 0);
    // The fake waiter calls back on each wait: on the first the current cell moves to level 4, on
    // the second the locking handle is dropped so the read can go ahead.
    fake.waiter.onWait = [&](int count) {
        if (count == 1) w.clickCell(4, 1);
        if (count == 2) other = SystemFile();
    };
    w.showDistribution();
    EXPECT_EQ(w.currentRow(), 4);
    EXPECT_EQ(w.shownLevel(), 4);
    EXPECT_EQ(lines(QStringLiteral("List3"))[0], QStringLiteral("レベル4 今まで1回  （★=1）"));
}

TEST_F(EditorTest, ASaveTheDiskCannotTakeKeepsTheFileAndSaysSo) {
    FrmTimeData &w = editor();
    const QByteArray before = criteriaBytes();
    key(Qt::Key_Space);
    type(QStringLiteral("25"));
    {
        // While this object is alive, saves fail with a disk-full error once the new file is half
        // written; the braces end that before the checks.
        const test::FailingSaves full(ReplacementStep::NewFileHalfWritten, ENOSPC);
        control<QPushButton>(QStringLiteral("Command3"))->click();
    }
    ASSERT_EQ(fake.messages.shown.size(), 1);
    const QString message = fake.messages.shown[0].text;
    EXPECT_TRUE(message.contains(dir.file(kCriteriaFileName))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("ディスクの空き容量が足りません"))) << message.toStdString();
    EXPECT_EQ(criteriaBytes(), before);
    // Only the criteria file remains in the folder, so the half-written new file is not left
    // behind.
    EXPECT_EQ(test::folderEntries(dir.path()), QStringList{kCriteriaFileName});
    EXPECT_EQ(w.gridChanged(), 1);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(EditorTest, TheWindowManagersCloseButtonIsTheBackButton) {
    FrmTimeData &w = editor();
    type(QStringLiteral("0"));
    const QByteArray before = criteriaBytes();
    fake.messages.choices = {MessageSink::Answer::No};
    // The window manager's close goes through the same path as the back button: one question, then
    // leaving for the hub without saving on No.
    EXPECT_FALSE(test::closeFromWindowManager(w));
    ASSERT_EQ(fake.messages.asked.size(), 1);
    EXPECT_EQ(fake.messages.asked[0].text, QStringLiteral("データが変更されています。記録しますか？"));
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("hub")});
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(criteriaBytes(), before);
}

TEST_F(EditorTest, BackPressedTwiceOpensOneHub) {
    FrmTimeData &w = editor();
    // The second press waits in the queue and arrives while the first lets events run.
    QMetaObject::invokeMethod(&w, [&w] { w.leave(); }, Qt::QueuedConnection);
    w.leave();
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("hub")});
    EXPECT_FALSE(w.isVisible());
}

TEST_F(EditorTest, ReloadReadsTheFileAgainAndKeepsTheChangeFlag) {
    FrmTimeData &w = editor();
    type(QStringLiteral("0"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("150"));
    // Reload restores the file's "15" and clears the yellow mark, but the change counter stays at
    // 1.
    control<QPushButton>(QStringLiteral("Command2"))->click();
    EXPECT_EQ(cell(1, 1), QStringLiteral("15"));
    EXPECT_EQ(box()->text(), QStringLiteral("15"));
    EXPECT_FALSE(yellow(1, 1));
    EXPECT_EQ(w.gridChanged(), 1);
}

TEST_F(EditorTest, ACriteriaFileThatCannotBeReadIsNamedAndNeverOverwritten) {
    // With no criteria file the grid keeps only its heading row and the box is hidden; pressing
    // save shows a second message and does not create the file.
    QFile::remove(dir.file(kCriteriaFileName));
    FrmTimeData &w = editor();
    ASSERT_EQ(fake.messages.shown.size(), 1);
    EXPECT_TRUE(fake.messages.shown[0].text.contains(dir.file(kCriteriaFileName)));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_FALSE(box()->isVisible());
    control<QPushButton>(QStringLiteral("Command3"))->click();
    EXPECT_EQ(fake.messages.shown.size(), 2);
    EXPECT_FALSE(QFile::exists(dir.file(kCriteriaFileName)));
}

TEST_F(EditorTest, TheDistributionShowsAllRunsAndBestRunsOfTheCurrentLevel) {
    // Level 1 gets runs of 12, 17 and two of 99999 seconds, from students 1, 1, 2 and 3; level 2's
    // run must not show while level 1 is current.
    appendRuns({{1, 1, 12}, {1, 1, 99999}, {1, 2, 99999}, {1, 3, 17}, {2, 1, 30}});
    FrmTimeData &w = editor();
    EXPECT_FALSE(control<QWidget>(QStringLiteral("Picture3"))->isVisible());
    EXPECT_EQ(control<QRadioButton>(QStringLiteral("Option1_0"))->text(), QStringLiteral("度数非表示"));
    EXPECT_EQ(control<QRadioButton>(QStringLiteral("Option1_1"))->text(), QStringLiteral("度数表示"));
    // Either option shows the panel.
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option1_0")), Qt::LeftButton);
    EXPECT_TRUE(control<QWidget>(QStringLiteral("Picture3"))->isVisible());
    EXPECT_EQ(w.shownLevel(), 1);

    QStringList all = lines(QStringLiteral("List3"));
    // The all-runs list is a heading plus 101 ten-second buckets from 0 to 1000; the last collects
    // everything from 1000 up, so both 99999 runs land there, while 12 and 17 fill the 10 bucket.
    ASSERT_EQ(all.size(), 102);
    EXPECT_EQ(all[0], QStringLiteral("レベル1 今まで4回  （★=1）"));
    EXPECT_EQ(all[2], QStringLiteral("  10～★★"));
    EXPECT_EQ(all[101], QStringLiteral("1000～★★"));
    QStringList best = lines(QStringLiteral("List4"));
    // The best-runs list takes each student's best time: 12 for student 1, 17 for student 3 and
    // 99999 for student 2. It has a heading plus 31 buckets from 0 to 300, the last holding
    // student 2.
    ASSERT_EQ(best.size(), 32);
    EXPECT_EQ(best[0], QStringLiteral("レベル1 （★=1）"));
    EXPECT_EQ(best[2], QStringLiteral("  10～★★"));
    EXPECT_EQ(best[31], QStringLiteral(" 300～★"));  // student 2 only timed out

    // A level without runs.
    w.clickCell(3, 1);
    EXPECT_EQ(lines(QStringLiteral("List3"))[0], QStringLiteral("レベル3 今まで0回  （★=1）"));
    EXPECT_EQ(lines(QStringLiteral("List4"))[0], QStringLiteral("レベル3 （★=1）"));
    // A level with no runs still shows its buckets, with no stars.
    EXPECT_EQ(lines(QStringLiteral("List4"))[1], QStringLiteral("   0～"));

    // A run recorded after the window opened shows with the next key.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    appendRuns({{1, 4, 5}});
    // Left on column 1 does not move, yet the key still reads the results again, so the new
    // 5-second run fills the 0 bucket and the count becomes 5.
    key(Qt::Key_Left);
    all = lines(QStringLiteral("List3"));
    EXPECT_EQ(all[0], QStringLiteral("レベル1 今まで5回  （★=1）"));
    EXPECT_EQ(all[1], QStringLiteral("   0～★"));
    EXPECT_TRUE(fake.messages.shown.isEmpty());

    QDir().mkpath(QStringLiteral(TSUBURA_RENDER_DIR));
    EXPECT_TRUE(w.grab().save(QStringLiteral(TSUBURA_RENDER_DIR "/FrmTimeData.png")));
}

TEST_F(EditorTest, AResultsFileThatCannotBeReadIsNamedOnce) {
    // A folder at the results file's path makes every read fail; the message appears once, and
    // later moves show no further messages and leave the list empty.
    QDir().mkpath(dir.file(kResultsFileName));  // a folder where the file should be
    FrmTimeData &w = editor();
    w.showDistribution();
    ASSERT_EQ(fake.messages.shown.size(), 1);
    EXPECT_TRUE(fake.messages.shown[0].text.contains(dir.file(kResultsFileName))) << fake.messages.shown[0].text.toStdString();
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(fake.messages.shown.size(), 1);
    EXPECT_TRUE(lines(QStringLiteral("List3")).isEmpty());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(EditorTest, TabReachesEveryControlAndEnterOrSpacePressesIt) {
    appendRuns({{1, 1, 20}});
    FrmTimeData &w = editor();
    QApplication::setActiveWindow(&w);
    // The lists are not in the tab order until the distribution panel is shown.
    EXPECT_EQ(test::tabWalk(w), "Gridinputtext Command2 Command3 Command4 Option1_0");

    // The distribution by keys: an arrow goes to the other option, Space chooses it, and the
    // lists join the way.
    control<QRadioButton>(QStringLiteral("Option1_0"))->setFocus();
    QTest::keyClick(w.focusWidget(), Qt::Key_Right);
    QTest::keyClick(w.focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("Option1_1"))->isChecked());
    ASSERT_TRUE(control<QWidget>(QStringLiteral("Picture3"))->isVisible());
    box()->setFocus();
    EXPECT_EQ(test::tabWalk(w), "Gridinputtext Command2 Command3 Command4 Option1_1 List3 List4");

    // "更新記録" by Enter saves a typed change.
    type(QStringLiteral("9"));
    control<QPushButton>(QStringLiteral("Command3"))->setFocus();
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(QString::fromUtf8(criteriaBytes()).contains(QStringLiteral("\n159,")));
}

}  // namespace
}  // namespace tsubura
