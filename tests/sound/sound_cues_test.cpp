/*
 * Tests SoundCues, which picks a file name from an event's list in the shared sound table, plays
 * it from the sound folder through the platform's player, and records the command, result code and
 * reply in shared state. CuesFixture wires a SharedState, a seeded RandomSource, message, end and
 * starter recorders and a RecordingSoundPlayer into one Platform. Members initialise in
 * declaration order, so platform must follow the fakes it refers to and cues must follow platform.
 * Answers queued with answer() decide the outcome of each later play. The tests then read the
 * played paths, soundFailures, the shown message and the status caught by test::endStatusOf. The
 * last test swaps in PortAudioSoundPlayer and a folder loaded by loadSoundConfiguration.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <functional>

#include "platform/clock.h"
#include "platform/portaudio_sound_player.h"
#include "platform/random_source.h"
#include "platform_fakes.h"
#include "shell/shared_state.h"
#include "sound/sound_configuration.h"
#include "sound/sound_cues.h"
#include "test_support.h"

namespace tsubura {
namespace {

// Ends with a slash because played paths are expected to be this folder with the file name
// appended directly, with no separator added.
const QString kDir = QStringLiteral("/srv/data/音フォルダ/");
// A failed result with code 263 and the player's text; the tests expect both to reach mciResult,
// mciReply and the shown message.
const SoundResult kFailed{false, 263, QStringLiteral("maru9.wav: System error : No such file or directory.")};

struct CuesFixture {
    CuesFixture() {
        state.folders.soundDir = kDir;
        // Same seed as the twin source in the random-choice test, so that test can predict every
        // pick.
        random.seed(2026);
    }
    // Fills slots 1..n of the event's row with names given without extension and puts the count as
    // text in slot 21; for example, three names fill slots 1-3 and slot 21 holds "3".
    void setList(int event, const QStringList &names) {
        auto &slots = state.soundTable[std::size_t(event)];
        for (int i = 0; i < names.size(); ++i) slots[std::size_t(i + 1)] = names[i];
        slots[21] = QString::number(names.size());
    }
    // Queues the answers of the next plays: true for success.
    void answer(std::initializer_list<bool> outcomes) {
        // A true answer queues a default SoundResult and a false one queues kFailed.
        for (bool ok : outcomes) player.answers.push_back(ok ? SoundResult{} : kFailed);
    }

    SharedState state;
    FakeClock clock;
    RandomSource random;
    test::MessageRecorder messages;
    test::ProgramEndRecorder programEnd;
    test::StarterRecorder starter;
    RecordingSoundPlayer player;
    test::ClockWaiter waiter{clock};
    PdfPrinting printing;
    Platform platform{clock, random, messages, programEnd, starter, player, waiter, printing};
    SoundCues cues{state, platform};
};

// Checks that the chosen slot is int(r * count + 1), where r is the next random draw.
TEST(SoundCues, RandomChoiceTakesSlotIntOfRTimesCountPlusOne) {
    CuesFixture f;
    f.setList(kCorrectSound, {QStringLiteral("maru1"), QStringLiteral("maru2"), QStringLiteral("maru3")});
    RandomSource twin;
    twin.seed(2026);
    QSet<QString> chosen;
    // The twin draws the same r as the cue, so r = 0.5 with three names gives int(2.5) = 2 and
    // maru2.wav; ".wav" is appended to the listed name.
    for (int i = 0; i < 200; ++i) {
        f.cues.playCorrect();
        const int k = int(twin.next() * 3 + 1);
        ASSERT_EQ(f.player.played.last(), kDir + QStringLiteral("maru%1.wav").arg(k)) << "play " << i;
        chosen.insert(f.player.played.last());
    }
    // All three names turning up in 200 plays shows that no slot is skipped.
    EXPECT_EQ(chosen.size(), 3);
}

TEST(SoundCues, EachCuePlaysItsFileAndKeepsTheCommand) {
    struct Case {
        const char *name;
        std::function<void(SoundCues &)> play;
        QString file;
    };
    // The last three cues use fixed file names; the fixture's sound table sets lists only for the
    // first four.
    const std::vector<Case> cases = {
        {"correct", &SoundCues::playCorrect, QStringLiteral("maru1.wav")},
        {"wrong", &SoundCues::playWrong, QStringLiteral("batu1.wav")},
        {"personal best", &SoundCues::playPersonalBest, QStringLiteral("jiko1.wav")},
        {"no record", &SoundCues::playNoRecord, QStringLiteral("fugou1.wav")},
        {"warning", &SoundCues::playWarning, QStringLiteral("警告1.wav")},
        {"overall best", &SoundCues::playOverallBest, QStringLiteral("最高1.wav")},
        {"level cleared", &SoundCues::playLevelCleared, QStringLiteral("合格.wav")},
    };
    for (const Case &c : cases) {
        CuesFixture f;
        f.setList(kCorrectSound, {QStringLiteral("maru1")});
        f.setList(kWrongSound, {QStringLiteral("batu1")});
        f.setList(kPersonalBestSound, {QStringLiteral("jiko1")});
        f.setList(kNoRecordSound, {QStringLiteral("fugou1")});
        // A successful play must clear this leftover reply and set the result to "0".
        f.state.mciReply = QStringLiteral("stale");
        c.play(f.cues);
        EXPECT_EQ(f.player.played, QStringList{kDir + c.file}) << c.name;
        EXPECT_EQ(f.state.mciCommand, QStringLiteral("play ") + kDir + c.file + QStringLiteral(" wait")) << c.name;
        EXPECT_EQ(f.state.mciResult, QStringLiteral("0")) << c.name;
        EXPECT_EQ(f.state.mciReply, QString()) << c.name;
    }
}

// A folder and a name that contain spaces must reach the player unsplit, as one path.
TEST(SoundCues, FolderWithASpaceIsPlayedByItsExactPath) {
    CuesFixture f;
    f.state.folders.soundDir = QStringLiteral("/srv/my data/音 フォルダ/");
    f.setList(kCorrectSound, {QStringLiteral("maru 1")});
    f.cues.playCorrect();
    f.cues.playWarning();
    EXPECT_EQ(f.player.played, (QStringList{QStringLiteral("/srv/my data/音 フォルダ/maru 1.wav"),
                                            QStringLiteral("/srv/my data/音 フォルダ/警告1.wav")}));
    EXPECT_EQ(f.state.soundFailures, 0);
}

// Only the fourth consecutive failure ends the program. In "three, a success, three", the count
// goes to 3, the success resets it to 0, and three more failures bring it back to 3. When the
// program ends, the count still reads 3.
TEST(SoundCues, AnswerSoundFailuresEndTheProgramOnlyAtTheFourthInARow) {
    struct Case {
        const char *name;
        std::initializer_list<bool> outcomes;
        bool ends;
        int failuresAfter;
    };
    const Case cases[] = {
        {"three failures", {false, false, false}, false, 3},
        {"three, a success, three", {false, false, false, true, false, false, false}, false, 3},
        {"a success resets the count", {false, false, true}, false, 0},
        {"four in a row", {false, false, false, false}, true, 3},
        {"four after a success", {false, true, false, false, false, false}, true, 3},
    };
    for (const Case &c : cases) {
        CuesFixture f;
        f.setList(kCorrectSound, {QStringLiteral("maru1")});
        f.setList(kWrongSound, {QStringLiteral("batu1")});
        f.answer(c.outcomes);
        // The correct and wrong sounds share one counter.
        const std::optional<int> status = test::endStatusOf([&] {
            // Even indexes play the correct sound and odd ones the wrong sound, so the failures
            // alternate between the two cues.
            for (std::size_t i = 0; i < c.outcomes.size(); ++i)
                i % 2 == 0 ? f.cues.playCorrect() : f.cues.playWrong();
        });
        // A status is present only if the program was ended, and then exactly one message was
        // shown.
        EXPECT_EQ(status.has_value(), c.ends) << c.name;
        EXPECT_EQ(f.messages.shown.size(), c.ends ? 1 : 0) << c.name;
        EXPECT_EQ(f.state.soundFailures, c.failuresAfter) << c.name;
    }
}

TEST(SoundCues, TheFourthFailureShowsTheErrorTextAndEndsWithAFailureStatus) {
    CuesFixture f;
    f.setList(kWrongSound, {QStringLiteral("batu1")});
    f.answer({false, false, false, false});
    // The fourth play never returns: nothing after it runs.
    int returned = 0;
    const std::optional<int> status = test::endStatusOf([&] {
        for (int i = 0; i < 4; ++i) {
            f.cues.playWrong();
            ++returned;
        }
    });
    EXPECT_EQ(returned, 3);
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown[0].title, QStringLiteral("音声エラー"));
    // The text is a fixed line, then CRLF, then the player's own failure text.
    EXPECT_EQ(f.messages.shown[0].text, QStringLiteral("音声がでません。先生を呼びなさい。\r\n") + kFailed.text);
    EXPECT_EQ(status, 1);
    // The result code is stored as decimal text, and the reply as the player's text.
    EXPECT_EQ(f.state.mciResult, QStringLiteral("263"));
    EXPECT_EQ(f.state.mciReply, kFailed.text);
}

// With the count already at 3, failures of the five other cues must neither raise it nor end the
// program.
TEST(SoundCues, OtherSoundsNeitherEndTheProgramNorTouchTheCount) {
    CuesFixture f;
    f.setList(kCorrectSound, {QStringLiteral("maru1")});
    f.setList(kPersonalBestSound, {QStringLiteral("jiko1")});
    f.setList(kNoRecordSound, {QStringLiteral("fugou1")});
    f.state.soundFailures = 3;
    // In the first round all five plays fail, and in the second all five succeed; neither round
    // changes the count.
    f.answer({false, false, false, false, false, true, true, true, true, true});
    for (int round = 0; round < 2; ++round) {
        f.cues.playPersonalBest();
        f.cues.playNoRecord();
        f.cues.playWarning();
        f.cues.playOverallBest();
        f.cues.playLevelCleared();
    }
    EXPECT_EQ(f.player.played.size(), 10);
    EXPECT_FALSE(f.programEnd.ended());
    EXPECT_TRUE(f.messages.shown.isEmpty());
    EXPECT_EQ(f.state.soundFailures, 3);
    // The next correct-sound failure is counted from 3 and therefore ends the program.
    f.answer({false});
    // still the fourth answer failure in a row
    EXPECT_EQ(test::endStatusOf([&] { f.cues.playCorrect(); }), 1);
}

TEST(SoundCues, EventWithoutAClosedListIsSilent) {
    // The count slot is empty, not a number, zero, or 21; with any of these the event plays
    // nothing.
    for (const QString &countSlot : {QString(), QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("21")}) {
        CuesFixture f;
        f.state.soundTable[kCorrectSound][1] = QStringLiteral("maru1");  // names without a closing "*"
        f.state.soundTable[kCorrectSound][21] = countSlot;
        f.state.soundFailures = 3;
        f.cues.playCorrect();
        f.cues.playWrong();
        f.cues.playPersonalBest();
        f.cues.playNoRecord();
        EXPECT_TRUE(f.player.played.isEmpty()) << countSlot.toStdString();
        EXPECT_FALSE(f.programEnd.ended()) << countSlot.toStdString();
        EXPECT_EQ(f.state.soundFailures, 3) << countSlot.toStdString();  // silence is neither success nor failure
    }
}

// The whole road with the real player: a listed file missing from a folder whose path has a
// space fails with the player's own text, and the fourth correct answer in a row ends the program.
TEST(SoundCues, AListedFileMissingFromTheFolderEndsTheProgramAtTheFourthCorrectAnswer) {
    // The configuration lists only maru1 for the correct sound, and no maru1.wav is created, so
    // every real play fails.
    test::TempDir dir;
    dir.writeText(QStringLiteral("音 フォルダ/新音ファイル.txt"), {QStringLiteral("正解音2, maru1, *")});
    CuesFixture f;
    f.state.folders.soundDir = dir.file(QStringLiteral("音 フォルダ/"));
    // An empty optional means the configuration loaded without error.
    ASSERT_FALSE(loadSoundConfiguration(f.state).has_value());
    PortAudioSoundPlayer player;
    // Reuses the fixture's recorders but plugs in the real player, so a separate SoundCues is
    // built on this platform.
    Platform platform{f.clock, f.random, f.messages, f.programEnd, f.starter, player, f.waiter, f.printing};
    SoundCues cues(f.state, platform);
    for (int i = 0; i < 3; ++i) cues.playCorrect();
    EXPECT_FALSE(f.programEnd.ended());
    EXPECT_EQ(test::endStatusOf([&] { cues.playCorrect(); }), 1);
    ASSERT_EQ(f.messages.shown.size(), 1);
    const QString missing = dir.file(QStringLiteral("音 フォルダ/maru1.wav"));
    // The check uses startsWith because the rest of the text comes from the real player; it must
    // begin with the missing file's full path.
    EXPECT_TRUE(f.messages.shown[0].text.startsWith(QStringLiteral("音声がでません。先生を呼びなさい。\r\n") + missing))
        << f.messages.shown[0].text.toStdString();
    EXPECT_TRUE(f.programEnd.ended());
    EXPECT_EQ(f.state.mciCommand, QStringLiteral("play ") + missing + QStringLiteral(" wait"));
}

}  // namespace
}  // namespace tsubura
