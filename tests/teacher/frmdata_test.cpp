/*
 * Drives the results-editing window FrmData against a real results file and roster in a temporary
 * folder, through its list, edit panel, buttons and keyboard. The fixture fills a SharedState and
 * a fake platform, writes a three-student roster, and writes results as packed fixed-size records.
 * window() builds, shows and opens the form, which reads both files into one line per listed
 * record. A double click or Return on a line opens the edit panel. Command2 rewrites the record's
 * time or student, and Command3 deletes it after a confirmation. Other tests cover concurrent
 * writers through ResultsStore, printing to PDF, and returning to the hub through the navigator.
 */
#include "teacher/windows/FrmData.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <atomic>
#include <memory>
#include <thread>
#include <unistd.h>

#include "hub/windows/seisekitime1.h"
#include "pdf_reading.h"
#include "platform_fakes.h"
#include "shell/program_definition.h"
#include "shell/shared_state.h"
#include "shell/windows/app_navigator.h"
#include "store/results_store.h"
#include "test_support.h"
#include "window_manager.h"

namespace tsubura {
namespace {

// A fixed clock, set on the fake at construction, so the dates and times in listed lines stay the
// same from run to run.
const QDateTime kNow(QDate(2026, 12, 10), QTime(16, 0));
const QString kSchoolCode = QStringLiteral("12345");

// A run of `student` on `level`, recorded `minute` minutes before now at this school.
ResultRecord run(int student, int level, std::int32_t seconds, int minute = 0) {
    // The stamp is 100 minus minute minutes before kNow. So minute 0 gives 14:20:00 and minute 5
    // gives 14:25:00, and a larger minute is always later.
    return makeResultRecord(kNow.addSecs(-60 * (100 - minute)), student, level, seconds, kSchoolCode);
}

// Concatenates the packed records in order, which is exactly what the results file holds, with no
// header.
QByteArray bytesOf(const std::vector<ResultRecord> &records) {
    QByteArray bytes;
    for (const ResultRecord &r : records) bytes.append(packRecord(r).data(), kRecordSize);
    return bytes;
}

// A school of three students (小２, 中１, 中２ in December 2026) and a results file in a
// temporary folder.
class FrmDataTest : public ::testing::Test {
protected:
    FrmDataTest() {
        // The printing fake writes its output into a folder of its own, apart from the data
        // folder, so printed files can be counted.
        fake.clock.setNow(kNow);
        fake.printing.setFolder(printed.path());
        state->folders.programDataDir = dir.path();
        state->folders.dataRoot = dir.path();
        state->schoolYearStartMonth = Value(4);
        state->schoolCode = kSchoolCode;
        state->schoolLabel = QStringLiteral("さくら教室");
        // Three roster lines for students 1, 2 and 3, each with a quoted name. The grades shown in
        // lines come from these together with the school-year start month set above.
        dir.writeText(kRosterFileName, {QStringLiteral("1,2018,0,0,\"青木 太郎\",0,\"\",\"\""),
                                        QStringLiteral("2,2013,0,0,\"井上 花子\",0,\"\",\"\""),
                                        QStringLiteral("3,2012,0,0,\"上田 次郎\",0,\"\",\"\"")});
    }

    void writeRecords(const std::vector<ResultRecord> &records) const { dir.writeBytes(kResultsFileName, bytesOf(records)); }
    QByteArray file() const { return dir.readBytes(kResultsFileName); }
    // A second ResultsStore on the same file acts as another PC changing records behind the open
    // form.
    ResultsStore otherPc() const { return ResultsStore::atPath(dir.file(kResultsFileName)); }

    FrmData &window() {
        // Replacing the unique_ptr deletes any earlier form, so a test can call window() again for
        // a fresh read of the file.
        form = std::make_unique<FrmData>(*state, fake.platform, navigator);
        form->resize(1024, 768);
        form->show();
        // open() is what reads the files and fills the list, so it must come after show and after
        // the files have been written.
        form->open();
        return *form;
    }

    template <typename T>
    T *control(const QString &name) {
        T *found = form->findChild<T *>(name);
        // A missing control fails the test by name, but a null is still returned, so the caller's
        // dereference ends that test.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString text(const QString &name) { return control<QLabel>(name)->text(); }
    QListWidget *list() { return control<QListWidget>(QStringLiteral("List1")); }
    QStringList lines() {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i) out << list()->item(i)->text();
        return out;
    }
    QWidget *panel() { return control<QWidget>(QStringLiteral("Picture3")); }
    // Press, release, double click, release: as the mouse sends it.
    void doubleClick(int row) {
        QListWidget *l = list();
        // The centre of the row's visual rect is where the mouse events land, so the row must be
        // visible in the viewport.
        const QPoint at = l->visualItemRect(l->item(row)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, at);
    }
    void click(const QString &button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    // Types over the edit panel's time and student.
    void typeCorrection(const QString &seconds, const QString &student) {
        // Sets the text without key events, so the time field does not emit textEdited here.
        control<QLineEdit>(QStringLiteral("Text1_1"))->setText(seconds);
        control<QComboBox>(QStringLiteral("Combo1"))->setEditText(student);
    }

    test::TempDir dir;
    test::TempDir printed;
    std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
    test::FakePlatform fake;
    test::NavigatorRecorder navigator;
    std::unique_ptr<FrmData> form;
};

TEST_F(FrmDataTest, ListsEveryRecordAndADoubleClickOpensItsEditPanel) {
    writeRecords({run(1, 2, 25), run(2, 3, 41, 5), run(3, 2, 99999, 9)});
    window();

    EXPECT_EQ(lines(), (QStringList{
                           QStringLiteral("   1 2026/12/10　 14:20:00ﾚﾍﾞﾙ2　   25秒 　   1 青木 太郎　 小２++さくら教室"),
                           QStringLiteral("   2 2026/12/10　 14:25:00ﾚﾍﾞﾙ3　   41秒 　   2 井上 花子　 中１++さくら教室"),
                           QStringLiteral("   3 2026/12/10　 14:29:00ﾚﾍﾞﾙ2　99999秒 　   3 上田 次郎　 中２++さくら教室"),
                       }));
    EXPECT_EQ(text(QStringLiteral("RecordCount")), QStringLiteral("総レコード数:3"));
    EXPECT_EQ(text(QStringLiteral("Label5")), QStringLiteral("ダブルクリックすると変更、消去できます"));
    EXPECT_FALSE(panel()->isVisible());
    // All sixteen buttons named with the NoAction_ prefix are expected to exist and to stay
    // disabled.
    const QList<QPushButton *> idle = form->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^NoAction_")));
    EXPECT_EQ(idle.size(), 16);
    for (QPushButton *button : idle) EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();

    doubleClick(1);
    ASSERT_TRUE(panel()->isVisible());
    // The second line on screen is record 2, counted from 1 in file order.
    EXPECT_EQ(form->selectedRecord(), 2);
    EXPECT_EQ(text(QStringLiteral("Label1")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("Label2_1")), QStringLiteral("ﾚﾍﾞﾙ3"));
    EXPECT_EQ(text(QStringLiteral("Label2_2")), QStringLiteral("2026/12/10"));
    EXPECT_EQ(text(QStringLiteral("Label2_4")), QStringLiteral("中１"));
    QComboBox *chooser = control<QComboBox>(QStringLiteral("Combo1"));
    EXPECT_EQ(chooser->currentText(), QStringLiteral("2 /  井上 花子"));
    ASSERT_EQ(chooser->count(), 3);
    EXPECT_EQ(chooser->itemText(2), QStringLiteral("3 /  上田 次郎"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("Text1_1"))->text(), QStringLiteral("41"));
    // The scroll bar's value follows the time shown in the field.
    EXPECT_EQ(control<QScrollBar>(QStringLiteral("VScroll1"))->value(), 41);

    // Choosing another student shows that student's grade.
    chooser->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand to run the
    // form's handler.
    Q_EMIT chooser->activated(0);
    EXPECT_EQ(text(QStringLiteral("Label2_4")), QStringLiteral("小２"));

    // A timed-out run keeps its 99999 though the scroll bar ends at 9999.
    doubleClick(2);
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("Text1_1"))->text(), QStringLiteral("99999"));
    // 99999 lies past the bar's top of 9999, so the bar stops at 9999 while the field keeps the
    // stored value.
    EXPECT_EQ(control<QScrollBar>(QStringLiteral("VScroll1"))->value(), 9999);

    // A single click on another line closes the panel, and selectedRecord returns to 0, meaning no
    // record.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(0)).center());
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(form->selectedRecord(), 0);
    EXPECT_TRUE(fake.messages.shown.isEmpty());
}

TEST_F(FrmDataTest, ADeletionKeepsTheOtherRecordsAndSelectsTheLineAtItsPlace) {
    const std::vector<ResultRecord> three = {run(1, 2, 25), run(2, 3, 41, 5), run(3, 2, 33, 9)};
    const struct {
        int row;
        std::vector<ResultRecord> left;
        int selected;
    } cases[] = {
        {1, {three[0], three[2]}, 1},
        {2, {three[0], three[1]}, 1},  // the last: the new last line
        {0, {three[1], three[2]}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        writeRecords(three);
        // Each pass starts from a fresh file and a fresh window, so only this case's question is
        // counted.
        fake.messages.asked.clear();
        window();
        doubleClick(c.row);
        click(QStringLiteral("Command3"));

        ASSERT_EQ(fake.messages.asked.size(), 1);
        EXPECT_EQ(fake.messages.asked[0].text, QStringLiteral("本当に消去しますか"));
        EXPECT_EQ(fake.messages.asked[0].title, QStringLiteral("注意"));
        EXPECT_EQ(fake.messages.askedButtons[0], MessageSink::Buttons::OkCancel);
        EXPECT_EQ(file(), bytesOf(c.left));
        // Two records remain in 88 bytes, so a record is 44 bytes, the value of kRecordSize.
        EXPECT_EQ(file().size(), 88);
        // The removal writes through a temporary file beside the results file, and that file must
        // be gone afterwards.
        EXPECT_FALSE(QFile::exists(dir.file(kResultsTempFileName)));
        ASSERT_EQ(lines().size(), 2);
        // After the list is rebuilt, line numbers count from 1 again without gaps.
        EXPECT_TRUE(lines()[1].startsWith(QStringLiteral("   2 ")));
        EXPECT_EQ(list()->currentRow(), c.selected);
        EXPECT_EQ(text(QStringLiteral("RecordCount")), QStringLiteral("総レコード数:2"));
        EXPECT_FALSE(panel()->isVisible());
    }

    // Cancel writes nothing and leaves the panel open.
    writeRecords(three);
    window();
    doubleClick(1);
    // The fake answers the OK/Cancel question with the queued false, which stands for Cancel.
    fake.messages.answers = {false};
    click(QStringLiteral("Command3"));
    EXPECT_EQ(file(), bytesOf(three));
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(lines().size(), 3);
    EXPECT_TRUE(fake.messages.shown.isEmpty());
}

TEST_F(FrmDataTest, CorrectingTheTimeOfRecordFiveChangesOnlyItsSecondsField) {
    std::vector<ResultRecord> six;
    // For k from 1 to 6 the students cycle through 2, 3 and 1, the levels alternate, and the
    // seconds run from 41 to 46.
    for (int k = 1; k <= 6; ++k) six.push_back(run(1 + k % 3, 1 + k % 2, 40 + k, k));
    writeRecords(six);
    const QByteArray before = bytesOf(six);
    window();
    // The fifth line is record 5, at offset 4 × 44 = 176 bytes.
    doubleClick(4);
    ASSERT_EQ(form->selectedRecord(), 5);
    QLineEdit *time = control<QLineEdit>(QStringLiteral("Text1_1"));
    time->selectAll();
    QTest::keyClicks(time, QStringLiteral("30"));
    click(QStringLiteral("Command2"));

    const QByteArray after = file();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        // Bytes 196 to 199 are offsets 20 to 23 inside record 5, where its seconds field lies;
        // every other byte must stay the same.
        if (i >= 196 && i < 200) continue;
        ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
    EXPECT_EQ(unpackRecord(after.constData() + 176).seconds, 30);
    EXPECT_EQ(list()->currentRow(), 4);
    EXPECT_TRUE(lines()[4].contains(QStringLiteral("　   30秒 ")));
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(fake.messages.shown.isEmpty());
}

TEST_F(FrmDataTest, AnEditActsOnTheRecordOfItsLinePastAnUnlistedLevelZero) {
    const std::vector<ResultRecord> records = {run(1, 2, 25), run(1, 0, 0, 1), run(2, 3, 41, 2), run(3, 2, 33, 3)};
    writeRecords(records);
    window();
    ASSERT_EQ(lines().size(), 3);
    EXPECT_TRUE(lines()[1].startsWith(QStringLiteral("   3 ")));

    doubleClick(1);
    ASSERT_EQ(text(QStringLiteral("Label1")), QStringLiteral("3"));
    QComboBox *chooser = control<QComboBox>(QStringLiteral("Combo1"));
    chooser->setCurrentIndex(2);
    // Index 2 of the chooser is student 3, so the correction moves the run to that student and
    // shows 中２.
    Q_EMIT chooser->activated(2);
    EXPECT_EQ(text(QStringLiteral("Label2_4")), QStringLiteral("中２"));
    click(QStringLiteral("Command2"));
    ResultRecord edited = records[2];
    edited.studentNo = 3;
    // Only the student number of record 3 changes, and the unlisted level-0 record keeps its
    // place.
    EXPECT_EQ(file(), bytesOf({records[0], records[1], edited, records[3]}));
    EXPECT_EQ(list()->currentRow(), 1);

    doubleClick(2);
    ASSERT_EQ(text(QStringLiteral("Label1")), QStringLiteral("4"));
    click(QStringLiteral("Command3"));
    EXPECT_EQ(file(), bytesOf({records[0], records[1], edited}));
    EXPECT_EQ(list()->currentRow(), 1);
    EXPECT_TRUE(fake.messages.shown.isEmpty());
}

TEST_F(FrmDataTest, WithoutASchoolCodeEveryLineIsAnotherSchools) {
    state->schoolCode.clear();
    // The first record is stamped with no school code, and it is still shown as another school's
    // when the form has none.
    writeRecords({makeResultRecord(kNow, 1, 1, 20, QString()), run(2, 1, 22), run(3, 2, 30)});
    window();
    ASSERT_EQ(lines().size(), 3);
    for (const QString &line : lines()) EXPECT_TRUE(line.endsWith(QStringLiteral("++他塾"))) << line.toStdString();
}

TEST_F(FrmDataTest, ARecordChangedUnderTheListIsRefusedAndTheListShowsTheFileAsItIs) {
    const std::vector<ResultRecord> three = {run(1, 2, 25), run(2, 3, 41, 5), run(3, 2, 33, 9)};
    const struct {
        const char *what;
        std::function<void(const ResultsStore &)> otherPc;
        const char *button;
        std::vector<ResultRecord> left;
    } cases[] = {
        {"another PC removed record 1, then ours is deleted",
         [&](const ResultsStore &s) { ASSERT_FALSE(s.remove(1, packRecord(three[0]))); }, "Command3", {three[1], three[2]}},
        {"another PC corrected record 2, then ours is corrected",
         [&](const ResultsStore &s) {
             ResultRecord r = three[1];
             r.seconds = 77;
             // The rewrite is given the old bytes it expects to find at record 2, and it succeeds
             // because nothing has changed them yet.
             ASSERT_FALSE(s.rewrite(2, packRecord(three[1]), r));
         },
         "Command2",
         {three[0],
          [&] {
              ResultRecord r = three[1];
              r.seconds = 77;
              return r;
          }(),
          three[2]}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeRecords(three);
        fake.messages.shown.clear();
        window();
        doubleClick(1);
        // A change is typed before the other PC acts, to show that the form drops it and writes
        // nothing of its own.
        typeCorrection(QStringLiteral("50"), QStringLiteral("1"));
        c.otherPc(otherPc());
        click(QString::fromUtf8(c.button));

        EXPECT_EQ(file(), bytesOf(c.left));
        ASSERT_EQ(fake.messages.shown.size(), 1);
        EXPECT_TRUE(fake.messages.shown[0].text.contains(QStringLiteral("レコード2は読み込んだ後に変更または消去されています")))
            << fake.messages.shown[0].text.toStdString();
        EXPECT_FALSE(panel()->isVisible());
        // After refusing, the form lists the file as the other PC left it.
        EXPECT_EQ(lines().size(), int(c.left.size()));
        EXPECT_EQ(text(QStringLiteral("RecordCount")), QStringLiteral("総レコード数:%1").arg(c.left.size()));
    }
}

TEST_F(FrmDataTest, ATimeOrStudentThatIsNotRightIsRefusedWithNothingWritten) {
    const std::vector<ResultRecord> three = {run(1, 2, 25), run(2, 3, 41, 5), run(3, 2, 33, 9)};
    writeRecords(three);
    window();
    const struct {
        QString seconds;
        QString student;
        QString messagePart;
    } cases[] = {
        {QStringLiteral("abc"), QStringLiteral("2 /  井上 花子"), QStringLiteral("タイム")},
        {QStringLiteral("-1"), QStringLiteral("2 /  井上 花子"), QStringLiteral("タイム")},
        {QStringLiteral("100000"), QStringLiteral("2 /  井上 花子"), QStringLiteral("タイム")},
        {QStringLiteral("1.5"), QStringLiteral("2 /  井上 花子"), QStringLiteral("タイム")},
        {QStringLiteral("30"), QStringLiteral("井上 花子"), QStringLiteral("生徒を一覧から選ぶか")},
        {QStringLiteral("30"), QStringLiteral("9 /  井上 花子"), QStringLiteral("生徒番号 9 は名簿にありません")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.seconds + QStringLiteral(" | ") + c.student).toStdString());
        fake.messages.shown.clear();
        // The window stays open across cases, and each double click opens the panel afresh on
        // record 2 before the bad values are typed.
        doubleClick(1);
        typeCorrection(c.seconds, c.student);
        click(QStringLiteral("Command2"));
        ASSERT_EQ(fake.messages.shown.size(), 1);
        EXPECT_TRUE(fake.messages.shown[0].text.contains(c.messagePart)) << fake.messages.shown[0].text.toStdString();
        EXPECT_EQ(file(), bytesOf(three));
        // What was typed stays, to be mended.
        EXPECT_TRUE(panel()->isVisible());
        EXPECT_EQ(control<QLineEdit>(QStringLiteral("Text1_1"))->text(), c.seconds);
    }
}

TEST_F(FrmDataTest, AFileThatFailsIsNamedAndNothingIsLost) {
    const std::vector<ResultRecord> three = {run(1, 2, 25), run(2, 3, 41, 5), run(3, 2, 33, 9)};
    writeRecords(three);
    window();
    doubleClick(1);
    typeCorrection(QStringLiteral("50"), QStringLiteral("1"));
    // Moved away by hand while the teacher typed.
    ASSERT_TRUE(QFile::rename(dir.file(kResultsFileName), dir.file(QStringLiteral("moved.dat"))));
    click(QStringLiteral("Command2"));
    ASSERT_EQ(fake.messages.shown.size(), 1);
    EXPECT_TRUE(fake.messages.shown[0].text.contains(dir.file(kResultsFileName))) << fake.messages.shown[0].text.toStdString();
    // The edit opens the file only if it exists, so the missing file is reported rather than
    // created at the old path.
    EXPECT_FALSE(QFile::exists(dir.file(kResultsFileName)));  // an edit never creates the file
    EXPECT_EQ(dir.readBytes(QStringLiteral("moved.dat")), bytesOf(three));
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("Text1_1"))->text(), QStringLiteral("50"));

    // A roster and a results file that cannot be read: each named, the rest still shown.
    fake.messages.shown.clear();
    ASSERT_TRUE(QFile::remove(dir.file(kRosterFileName)));
    // A folder standing at the results file's name makes that file unreadable without deleting it.
    ASSERT_TRUE(QDir().mkpath(dir.file(kResultsFileName)));
    // buildList reports the roster first and the results second, one message each, and then shows
    // an empty list.
    form->buildList();
    ASSERT_EQ(fake.messages.shown.size(), 2);
    EXPECT_TRUE(fake.messages.shown[0].text.contains(dir.file(kRosterFileName))) << fake.messages.shown[0].text.toStdString();
    EXPECT_TRUE(fake.messages.shown[1].text.contains(dir.file(kResultsFileName))) << fake.messages.shown[1].text.toStdString();
    EXPECT_TRUE(lines().isEmpty());
    // The count shows "？" when the results could not be read, rather than a misleading 0.
    EXPECT_EQ(text(QStringLiteral("RecordCount")), QStringLiteral("総レコード数:？"));
}

// A removal writes its new file beside the old one: whatever stands at that name is named.
TEST_F(FrmDataTest, ARemovalNamesThePathInItsWayInJapanese) {
    const std::vector<ResultRecord> three = {run(1, 2, 25), run(2, 3, 41, 5), run(3, 2, 33, 9)};
    writeRecords(three);
    // A non-empty folder at the temporary file's name blocks the removal's write, and the message
    // must give the reason in Japanese.
    ASSERT_TRUE(QDir().mkpath(dir.file(kResultsTempFileName) + QStringLiteral("/inside")));
    window();
    doubleClick(1);
    click(QStringLiteral("Command3"));
    ASSERT_EQ(fake.messages.shown.size(), 1);
    const QString message = fake.messages.shown[0].text;
    EXPECT_TRUE(message.contains(dir.file(kResultsTempFileName))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("同じ名前のフォルダがあります"))) << message.toStdString();
    EXPECT_EQ(file(), bytesOf(three));
    EXPECT_TRUE(panel()->isVisible());
}

TEST_F(FrmDataTest, TheRunOfAStudentWhoLeftTheRosterCanHaveItsTimeCorrected) {
    // Student 9 is not in the roster, yet correcting only the time of that run is accepted and
    // written.
    const std::vector<ResultRecord> two = {run(1, 2, 25), run(9, 3, 41, 5)};
    writeRecords(two);
    window();
    doubleClick(1);
    QLineEdit *time = control<QLineEdit>(QStringLiteral("Text1_1"));
    time->selectAll();
    QTest::keyClicks(time, QStringLiteral("38"));
    click(QStringLiteral("Command2"));
    EXPECT_TRUE(fake.messages.shown.isEmpty()) << fake.messages.texts().join(QLatin1Char('\n')).toStdString();
    ResultRecord corrected = two[1];
    corrected.seconds = 38;
    EXPECT_EQ(file(), bytesOf({two[0], corrected}));
}

// The time counts up with every step towards the top of the bar, as with the Up key.
TEST_F(FrmDataTest, TheScrollBarsUpArrowAndTheUpKeyBothRaiseTheTime) {
    writeRecords({run(1, 2, 25), run(2, 3, 41, 5)});
    window();
    doubleClick(1);
    QScrollBar *bar = control<QScrollBar>(QStringLiteral("VScroll1"));
    QLineEdit *time = control<QLineEdit>(QStringLiteral("Text1_1"));
    const struct {
        const char *what;
        std::function<void()> step;
        // The bar runs upward, so steps toward its top raise the time. Single steps move by 1 and
        // page steps by 10.
        int seconds;  // from 41
    } cases[] = {
        {"up arrow", [&] { bar->triggerAction(QAbstractSlider::SliderSingleStepSub); }, 42},
        {"down arrow", [&] { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, 40},
        {"above the handle", [&] { bar->triggerAction(QAbstractSlider::SliderPageStepSub); }, 51},
        {"below the handle", [&] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); }, 31},
        {"Up key", [&] { QTest::keyClick(bar, Qt::Key_Up); }, 42},
        {"Down key", [&] { QTest::keyClick(bar, Qt::Key_Down); }, 40},
        {"Page Up key", [&] { QTest::keyClick(bar, Qt::Key_PageUp); }, 51},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reopens the panel on record 2, so every step starts from 41.
        doubleClick(1);
        ASSERT_EQ(time->text(), QStringLiteral("41"));
        c.step();
        EXPECT_EQ(time->text(), QString::number(c.seconds));
        EXPECT_EQ(bar->value(), c.seconds);
    }
    // At the bar's ends a step still goes the right way, or nowhere.
    time->setText(QStringLiteral("0"));
    // setText does not emit textEdited, so the signal is sent by hand to make the form move the
    // bar to 0 before the step.
    Q_EMIT time->textEdited(time->text());
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(time->text(), QStringLiteral("1"));
}

TEST_F(FrmDataTest, TheCountAndItsNoteOnAPartialRecordShowWhole) {
    QByteArray bytes = bytesOf({run(1, 2, 25), run(2, 3, 41, 5)});
    // Twenty stray bytes are shorter than one record. They are left out of the count, and the
    // label says how many there were.
    bytes.append(QByteArray(20, 'x'));
    dir.writeBytes(kResultsFileName, bytes);
    window();
    QLabel *count = control<QLabel>(QStringLiteral("RecordCount"));
    EXPECT_EQ(count->text(), QStringLiteral("総レコード数:2（末尾の半端な 20 バイトは数えていません）"));
    // Measures the text with word wrap inside the label's contents rect, so the check fails if the
    // note is clipped.
    const QRect needed = count->fontMetrics().boundingRect(count->contentsRect(), int(count->alignment()) | Qt::TextWordWrap,
                                                           count->text());
    EXPECT_TRUE(count->contentsRect().contains(needed)) << needed.width() << "x" << needed.height() << " in "
                                                        << count->contentsRect().width() << "x" << count->contentsRect().height();
    QDir().mkpath(QStringLiteral(TSUBURA_RENDER_DIR));
    // Saves a picture of the window in the render folder for looking at by eye; nothing is checked
    // against it.
    form->grab().save(QStringLiteral(TSUBURA_RENDER_DIR "/FrmData-partial.png"));
}

// The chooser names a student by the number at its start, so a long name gives way, not it.
TEST_F(FrmDataTest, TheChooserShowsTheStudentNumberOfALongName) {
    dir.writeText(kRosterFileName, {QStringLiteral("1,2018,0,0,\"青木 太郎\",0,\"\",\"\""),
                                    QStringLiteral("4321,2013,0,0,\"寿限無寿限無五劫の擦り切れ海砂利水魚の水行末雲来末風来末\",0,\"\",\"\"")});
    writeRecords({run(1, 2, 25), run(4321, 3, 41, 5)});
    window();
    doubleClick(1);
    QComboBox *chooser = control<QComboBox>(QStringLiteral("Combo1"));
    const QLineEdit *edit = chooser->lineEdit();
    EXPECT_TRUE(chooser->currentText().startsWith(QStringLiteral("4321 /  寿限無"))) << chooser->currentText().toStdString();
    // Every chooser item, shown or listed, must fit the edit's width, so a long name is shortened
    // while the number stays at the start.
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(chooser->currentText()), edit->width());
    for (int i = 0; i < chooser->count(); ++i)
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(chooser->itemText(i)), edit->width()) << i;
    // Chosen from the list, the student is the one the number names.
    chooser->setCurrentIndex(1);
    Q_EMIT chooser->activated(1);
    // Index 1 is student 4321, whose grade then appears in Label2_4.
    EXPECT_EQ(text(QStringLiteral("Label2_4")), QStringLiteral("中１"));
    QDir().mkpath(QStringLiteral(TSUBURA_RENDER_DIR));
    form->grab().save(QStringLiteral(TSUBURA_RENDER_DIR "/FrmData-long-name.png"));
}

TEST_F(FrmDataTest, TheKeyboardReachesEveryStep) {
    const std::vector<ResultRecord> three = {run(1, 2, 25), run(2, 3, 41, 5), run(3, 2, 33, 9)};
    writeRecords(three);
    window();
    QApplication::setActiveWindow(form.get());
    // On opening, focus starts on the list, so keys alone can choose a line.
    ASSERT_TRUE(list()->hasFocus());
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Return);
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_EQ(form->selectedRecord(), 2);
    QLineEdit *time = control<QLineEdit>(QStringLiteral("Text1_1"));
    EXPECT_TRUE(time->hasFocus());

    // The scroll bar counts up with the Up key, from the time typed.
    QTest::keyClicks(time, QStringLiteral("45"));
    QTest::keyClick(time, Qt::Key_Tab);
    QScrollBar *scroll = control<QScrollBar>(QStringLiteral("VScroll1"));
    ASSERT_TRUE(scroll->hasFocus());
    QTest::keyClick(scroll, Qt::Key_Up);
    EXPECT_EQ(time->text(), QStringLiteral("46"));
    QTest::keyClick(scroll, Qt::Key_Tab);
    ASSERT_TRUE(control<QPushButton>(QStringLiteral("Command2"))->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Record 2 starts at offset kRecordSize, and its seconds now hold the value raised by the Up
    // key.
    EXPECT_EQ(unpackRecord(file().constData() + kRecordSize).seconds, 46);
    EXPECT_EQ(list()->currentRow(), 1);
    // After saving, focus returns to the list on the edited line, ready for the next step.
    EXPECT_TRUE(list()->hasFocus());

    // Escape closes the panel without a change.
    QTest::keyClick(list(), Qt::Key_Enter);
    ASSERT_TRUE(panel()->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(list()->hasFocus());
    EXPECT_TRUE(fake.messages.shown.isEmpty());
}

TEST_F(FrmDataTest, TabGoesThroughEveryControlInSight) {
    writeRecords({run(1, 2, 25), run(2, 3, 41, 5)});
    window();
    QApplication::setActiveWindow(form.get());
    // With the panel closed, Tab passes only the list, Print and Back. With it open, the panel's
    // controls come in between.
    EXPECT_EQ(test::tabWalk(*form), "List1 Command17 Command4");
    QTest::keyClick(list(), Qt::Key_Return);
    ASSERT_TRUE(panel()->isVisible());
    list()->setFocus();
    EXPECT_EQ(test::tabWalk(*form), "List1 Combo1 Text1_1 VScroll1 Command2 Command3 Command17 Command4");
}

TEST_F(FrmDataTest, RecordsAppendedMeanwhileByAnotherPcAllSurviveAnEditAndADeletion) {
    std::vector<ResultRecord> initial;
    // Ten records written before the window opens, all at this school, with students and levels
    // cycling.
    for (int k = 0; k < 10; ++k) initial.push_back(run(1 + k % 3, 1 + k % 2, 20 + k, k));
    writeRecords(initial);
    window();

    constexpr int kAppends = 60;
    std::atomic<bool> failed = false;
    std::thread appender([&] {
        // MustExist keeps the appender from creating the file. Its callback sleeps 500
        // microseconds each time it is called.
        const ResultsStore store = ResultsStore::atPath(dir.file(kResultsFileName), {OpenMode::MustExist, [](int) { ::usleep(500); }});
        for (int k = 0; k < kAppends; ++k) {
            if (store.append(run(2, 5, 1000 + k))) failed = true;
            ::usleep(300);
        }
    });
    // The edit and the deletion run on the main thread while appends go on, so each must keep
    // records it did not read.
    doubleClick(3);
    typeCorrection(QStringLiteral("7"), QStringLiteral("3"));
    click(QStringLiteral("Command2"));
    doubleClick(6);
    click(QStringLiteral("Command3"));
    appender.join();

    ASSERT_FALSE(failed);
    EXPECT_TRUE(fake.messages.shown.isEmpty()) << fake.messages.texts().join(QLatin1Char('\n')).toStdString();
    const QByteArray after = file();
    // One record is deleted and sixty are added, so the file ends at 69 records.
    ASSERT_EQ(after.size(), (10 - 1 + kAppends) * kRecordSize);
    std::vector<ResultRecord> expected = initial;
    expected[3].seconds = 7;
    expected[3].studentNo = 3;
    expected.erase(expected.begin() + 6);
    // The first nine records must be the originals with record 4 edited and record 7 gone.
    EXPECT_EQ(after.left(9 * kRecordSize), bytesOf(expected));
    for (int k = 0; k < kAppends; ++k)
        EXPECT_TRUE(after.mid(9 * kRecordSize).contains(QByteArray(packRecord(run(2, 5, 1000 + k)).data(), kRecordSize)))
            << "append " << k;
}

TEST_F(FrmDataTest, PrintsEveryLineUnderTheCountOnPagesOfItsOwn) {
    std::vector<ResultRecord> records;
    // With 150 lines, the print must run over at least two pages.
    for (int k = 0; k < 150; ++k) records.push_back(run(1 + k % 3, 1 + k % 7, 10 + k, k % 90));
    writeRecords(records);
    window();

    fake.printing.dialogAccepted = false;
    click(QStringLiteral("Command17"));
    // A declined print dialog produces no file.
    EXPECT_TRUE(fake.printing.files.isEmpty());

    fake.printing.dialogAccepted = true;
    click(QStringLiteral("Command17"));
    ASSERT_EQ(fake.printing.files.size(), 1);
    // The fake records one entry per dialog shown, and both entries are expected to be false.
    EXPECT_EQ(fake.printing.dialogs, (QList<bool>{false, false}));
    EXPECT_TRUE(fake.messages.shown.isEmpty());
    // Kept beside the renders, to be looked at as a page.
    const QString kept = QStringLiteral(TSUBURA_RENDER_DIR) + QStringLiteral("/FrmData_printed.pdf");
    QDir().mkpath(QStringLiteral(TSUBURA_RENDER_DIR));
    QFile::remove(kept);
    QFile::copy(fake.printing.files[0], kept);
#ifdef _WIN32
    // The PDF is already kept by this point. Only the text checks below are skipped on Windows.
    GTEST_SKIP() << "the pages are read with poppler's pdfinfo and pdftotext, which are not Windows programs";
#endif
    const std::vector<test::PdfPage> pages = test::readPdfPages(fake.printing.files[0]);
    ASSERT_GE(pages.size(), 2u);
    QString all;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(pages[p].text.contains(QStringLiteral("総レコード数:150"))) << p;
        // Each page carries the total count and its own number out of the page total, as in 1 / 2.
        EXPECT_TRUE(pages[p].text.contains(QStringLiteral("%1 / %2").arg(p + 1).arg(pages.size()))) << p;
        EXPECT_TRUE(pages[p].size.contains(QStringLiteral("A4")));
        all += pages[p].text;
    }
    // Every line, in the order of the list: its number and date, then its student.
    qsizetype at = 0;
    for (const QString &line : lines()) {
        // Each search starts where the previous line was found, so the printed lines must keep the
        // list's order.
        const QString start = QLatin1Char('\n') + line.left(4).trimmed() + QStringLiteral(" 2026/12/10");
        at = all.indexOf(start, at);
        ASSERT_GE(at, 0) << start.toStdString();
    }
    EXPECT_TRUE(all.contains(QStringLiteral("上田 次郎")));
}

TEST_F(FrmDataTest, BackAndTheWindowManagersCloseButtonShowTheWaitingPanelAndANewHub) {
    writeRecords({run(1, 2, 25)});
    for (const bool closeButton : {false, true}) {
        SCOPED_TRACE(closeButton);
        navigator.calls.clear();
        form.reset();
        window();
        // Ownership passes to Qt's delete-on-close, and the QPointer turns null once the form has
        // been deleted.
        QPointer<FrmData> opened = form.release();
        opened->setAttribute(Qt::WA_DeleteOnClose);
        if (closeButton)
            test::closeFromWindowManager(*opened);
        else
            QTest::mouseClick(opened->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
        EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("hub")});
        EXPECT_FALSE(opened->isVisible());
        // Picture1 is shown within the hidden form before it goes, and the test name calls it the
        // waiting panel.
        EXPECT_TRUE(opened->findChild<QWidget *>(QStringLiteral("Picture1"))->isVisibleTo(opened));
        // The form is deleted with deleteLater, so the posted deletions must be processed before
        // the pointer can be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(opened, nullptr);
    }
}

TEST_F(FrmDataTest, BackPressedTwiceOpensOneHub) {
    writeRecords({run(1, 2, 25)});
    window();
    QPointer<FrmData> opened = form.release();
    opened->setAttribute(Qt::WA_DeleteOnClose);
    auto *back = opened->findChild<QPushButton *>(QStringLiteral("Command4"));
    // The second press waits in the queue and arrives while the first lets events run.
    QMetaObject::invokeMethod(back, [back] { back->click(); }, Qt::QueuedConnection);
    QTest::mouseClick(back, Qt::LeftButton);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("hub")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(opened, nullptr);
}

TEST_F(FrmDataTest, TheProgramOpensItFullScreenInPlaceOfTheHubAndGoesBackToANewHub) {
    // The real program definition, level catalogue and plain criteria are set so that AppNavigator
    // can show the hub and then the data manager.
    defineProgram(*state);
    defineLevelCatalogue(*state);
    test::setPlainCriteria(*state);
    state->currentStudentNo = 1;
    state->currentStudentName = QStringLiteral("青木先生");
    state->gradeFilterText = QStringLiteral("全学年");
    state->loginMoment = kNow;
    writeRecords({run(1, 2, 25), run(2, 3, 41, 5)});
    const auto visible = [] {
        QList<QWidget *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && (qobject_cast<FrmData *>(w) || qobject_cast<seisekitime1 *>(w))) out << w;
        return out;
    };

    AppNavigator app(*state, fake.platform);
    app.showHub();
    app.showDataManager();
    // The hub replaced by the data manager is deleted later, so after these events only the
    // manager should be visible.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(visible().size(), 1);
    QPointer<FrmData> manager = qobject_cast<FrmData *>(visible()[0]);
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isFullScreen());
    EXPECT_EQ(manager->list().lines.size(), 2);

    QTest::mouseClick(manager->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Back deletes the manager and shows a newly made hub window, the only one of the two kinds
    // left on screen.
    EXPECT_EQ(manager, nullptr);
    ASSERT_EQ(visible().size(), 1);
    EXPECT_NE(qobject_cast<seisekitime1 *>(visible()[0]), nullptr);
    EXPECT_TRUE(fake.messages.shown.isEmpty()) << fake.messages.texts().join(QLatin1Char('\n')).toStdString();
    // The new hub is closed and deleted so it does not outlive the test.
    visible()[0]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FrmDataTest, Renders) {
    std::vector<ResultRecord> records;
    for (int k = 0; k < 60; ++k) records.push_back(run(1 + k % 3, 1 + k % 7, 12 + (k * 7) % 50, k));
    // Giving record 5 another school's code shows both kinds of school label in the picture.
    records[4].schoolCode = QByteArray("99999");
    writeRecords(records);
    window();
    doubleClick(5);
    QDir().mkpath(QStringLiteral(TSUBURA_RENDER_DIR));
    form->grab().save(QStringLiteral(TSUBURA_RENDER_DIR "/FrmData.png"));
    EXPECT_TRUE(panel()->isVisible());
}

}  // namespace
}  // namespace tsubura
