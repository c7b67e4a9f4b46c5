#include "exercise/answer_entry.h"

#include <QtCore/qnamespace.h>

#include "shell/shared_state.h"

namespace tsubura {

namespace {

// Character codes 42 to 57: "*", "+", ",", "-", ".", "/" and the digits.
bool isAnswerCharacter(const QString &text) {
    return text.size() == 1 && text[0].unicode() >= 42 && text[0].unicode() <= 57;
}

}  // namespace

double leadingNumber(const QString &text) {
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    QString number;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) number += text[i++];
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    return number.toDouble();
}

AnswerEntry::AnswerEntry(SharedState &state) : state_(state) {}

KeyEffect AnswerEntry::press(int key, const QString &text, WindowHold hold) {
    const bool space = key == Qt::Key_Space;
    const bool backspace = key == Qt::Key_Backspace;
    // A modifier or a move has no character: it is no key of the window, so the Shift before a
    // "+" does not break the two "+" in a row.
    if (!space && !backspace && text.isEmpty()) return KeyEffect::Ignored;
    if (hold.pausing) return KeyEffect::Dropped;
    if (state_.timeOutState == 1 || state_.exerciseFinished == 1 || state_.judging == 1) return KeyEffect::Dropped;

    if (state_.plusState == 0) {
        if (space) return typed_.isEmpty() ? KeyEffect::SeeAgain : KeyEffect::Judge;
        if (backspace) {
            typed_.chop(1);
            return KeyEffect::Erased;
        }
        // The length refuses any key, even one that would not be typed (Enter too).
        if (typed_.size() >= kMaxLength) return KeyEffect::Refused;
        if (!isAnswerCharacter(text)) return KeyEffect::Ignored;
        typed_ += text;
        return KeyEffect::Typed;
    }
    const bool plus = text == QStringLiteral("+");
    if (plus && state_.plusState == 1) {
        state_.plusState = 2;
        return KeyEffect::PlusCounted;
    }
    if (plus && state_.plusState == 2) return KeyEffect::Confirm;
    state_.plusState = 1;
    return KeyEffect::PlusesBroken;
}

bool AnswerEntry::matches(int dotCount) const { return leadingNumber(typed_) == double(dotCount); }

void AnswerEntry::answeredWrong() { state_.plusState = 1; }

void AnswerEntry::confirmed() {
    state_.plusState = 0;
    typed_.clear();
}

}  // namespace tsubura
