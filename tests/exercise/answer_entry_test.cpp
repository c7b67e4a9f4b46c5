/*
 * Tests leadingNumber, which reads the number a typed answer starts with, and AnswerEntry, which
 * takes one key at a time with its text and returns a KeyEffect telling the window what followed.
 * AnswerEntry keeps the typed text itself but reads and writes plusState in the shared state. A
 * wrong answer, the plus presses that follow it and confirmed() all move through that field. The
 * window's hold and the state's judging, finished and time-out fields make every key be dropped.
 */
#include "exercise/answer_entry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "shell/shared_state.h"

namespace tsubura {
namespace {

using enum KeyEffect;

class AnswerEntryTest : public ::testing::Test {
protected:
    // Each character of `keys` as the window gets it: " " the space bar, "\b" backspace, any
    // other its own key with itself as text.
    std::vector<KeyEffect> press(const QString &keys, WindowHold hold = {}) {
        std::vector<KeyEffect> effects;
        for (QChar c : keys) {
            // Any other character goes in as its Unicode value, so "\r" arrives as code 13 rather
            // than Qt::Key_Return.
            const int key = c == QLatin1Char(' ') ? int(Qt::Key_Space)
                            : c == QLatin1Char('\b') ? int(Qt::Key_Backspace)
                                                     : int(c.unicode());
            effects.push_back(entry.press(key, QString(c), hold));
        }
        return effects;
    }
    // A key that types nothing (a modifier or a move).
    KeyEffect pressBare(Qt::Key key) { return entry.press(key, QString()); }

    std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
    AnswerEntry entry{*state};
};

TEST(LeadingNumber, TheNumberAtTheStartOfATypedAnswer) {
    const struct {
        const char *typed;
        double number;
    } cases[] = {
        {"12+", 12}, {"+5", 5},  {"-", 0},     {"  7.0", 7}, {"-3*", -3}, {"*3", 0},
        {"", 0},     {"+", 0},   {"1.2.", 1.2}, {".5", 0.5}, {"5 1", 5},  {"/7", 0},
    };
    // Leading spaces and one sign are skipped, and reading stops at the first character that
    // cannot continue the number: "1.2." gives 1.2, "5 1" gives 5, and "-" or "+" with no digit
    // gives 0.
    for (const auto &c : cases) EXPECT_EQ(leadingNumber(QString::fromLatin1(c.typed)), c.number) << c.typed;
    EXPECT_EQ(leadingNumber(QStringLiteral("１２")), 0);  // full-width digits are no number
}

TEST_F(AnswerEntryTest, OnlyCharactersFromStarToNineAreTypedUpToThree) {
    EXPECT_EQ(press("a*z9/"), (std::vector{Ignored, Typed, Ignored, Typed, Typed}));
    // From '*' to '9' in ASCII come * + , - . / and the digits, so "*" and "/" are typed while
    // letters are ignored.
    EXPECT_EQ(entry.typed(), "*9/");
    // Three typed: every further character is refused with the warning, answer character or not.
    EXPECT_EQ(press("4a\r"), (std::vector{Refused, Refused, Refused}));
    EXPECT_EQ(entry.typed(), "*9/");
    EXPECT_EQ(press("\b4"), (std::vector{Erased, Typed}));
    EXPECT_EQ(entry.typed(), "*94");
    // At three characters Enter is refused like any other key, though below three it is ignored.
    EXPECT_EQ(press("\r"), std::vector{Refused});
    EXPECT_EQ(press("\b\b\b\b"), (std::vector{Erased, Erased, Erased, Erased}));  // on empty too
    EXPECT_EQ(entry.typed(), "");
    EXPECT_EQ(press("\r"), std::vector{Ignored});  // Enter has no function of its own
    // Typing alone never touches plusState.
    EXPECT_EQ(state->plusState, 0);
}

TEST_F(AnswerEntryTest, SpaceJudgesAnAnswerOrShowsTheCardAgain) {
    EXPECT_EQ(press(" "), std::vector{SeeAgain});
    EXPECT_EQ(press("7 "), (std::vector{Typed, Judge}));
    EXPECT_EQ(entry.typed(), "7");  // kept for the judgement
    EXPECT_TRUE(entry.matches(7));
    EXPECT_FALSE(entry.matches(8));
}

TEST_F(AnswerEntryTest, TheJudgementReadsTheLeadingNumber) {
    const struct {
        const char *typed;
        int dotCount;
        bool right;
    } cases[] = {{"12+", 12, true}, {"+5", 5, true}, {"05", 5, true}, {"5.0", 5, true},
                 {"5.5", 5, false}, {"-", 1, false}, {"*5", 5, false}, {"-5", 5, false}};
    for (const auto &c : cases) {
        // clear() empties the text left from the previous case.
        entry.clear();
        press(QString::fromLatin1(c.typed));
        EXPECT_EQ(entry.matches(c.dotCount), c.right) << c.typed;
    }
}

TEST_F(AnswerEntryTest, AfterAWrongAnswerOnlyTwoPlusesInARowGoOn) {
    press("8");
    entry.answeredWrong();
    // A wrong answer moves plusState from 0 to 1. A plus at 1 is counted and moves it to 2, any
    // other key breaks the run back to 1, and a plus at 2 confirms.
    EXPECT_EQ(state->plusState, 1);
    // "+", a digit, "+" does not confirm; nothing is typed meanwhile.
    EXPECT_EQ(press("+5+"), (std::vector{PlusCounted, PlusesBroken, PlusCounted}));
    EXPECT_EQ(state->plusState, 2);
    EXPECT_EQ(press(" "), std::vector{PlusesBroken});
    EXPECT_EQ(press("\b"), std::vector{PlusesBroken});
    EXPECT_EQ(state->plusState, 1);
    EXPECT_EQ(entry.typed(), "8");
    // The Shift a "+" may need is no key.
    EXPECT_EQ(press("+"), std::vector{PlusCounted});
    EXPECT_EQ(pressBare(Qt::Key_Shift), Ignored);
    EXPECT_EQ(press("+"), std::vector{Confirm});
    EXPECT_EQ(state->plusState, 2);  // until the window confirms
    entry.confirmed();
    EXPECT_EQ(state->plusState, 0);
    // confirmed() resets plusState and clears the text, after which a plus is typed as an ordinary
    // character.
    EXPECT_EQ(entry.typed(), "");
    EXPECT_EQ(press("+ "), (std::vector{Typed, Judge}));
}

TEST_F(AnswerEntryTest, KeysWithoutACharacterAreNoKeys) {
    for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Left, Qt::Key_F1}) EXPECT_EQ(pressBare(key), Ignored) << key;
    press("123");
    EXPECT_EQ(pressBare(Qt::Key_Shift), Ignored);  // not refused with the warning either
}

TEST_F(AnswerEntryTest, NoKeyIsTakenWhileTheWindowOrTheExerciseHoldsThem) {
    const struct {
        const char *name;
        WindowHold hold;
        std::int16_t SharedState::*field;
    } cases[] = {
        {"pause after a confirmed wrong answer", {.pausing = true}, nullptr},
        {"judging", {}, &SharedState::judging},
        {"exercise finished", {}, &SharedState::exerciseFinished},
        {"timed out", {}, &SharedState::timeOutState},
    };
    for (const auto &c : cases) {
        for (std::int16_t plusState : {0, 1, 2}) {
            SCOPED_TRACE(c.name);
            state->plusState = plusState;
            // All three fields are cleared first, so only the case's own field holds the keys.
            state->judging = state->exerciseFinished = state->timeOutState = 0;
            if (c.field) state.get()->*c.field = 1;
            // A digit, space, plus and backspace are each dropped at every plusState, leaving the
            // text empty and plusState unchanged.
            EXPECT_EQ(press("5 +\b", c.hold), (std::vector{Dropped, Dropped, Dropped, Dropped})) << plusState;
            EXPECT_EQ(entry.typed(), "");
            EXPECT_EQ(state->plusState, plusState);
        }
    }
}

}  // namespace
}  // namespace tsubura
