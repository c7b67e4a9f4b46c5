#pragma once

#include <QString>

namespace tsubura {

struct SharedState;

// The number at the start of a typed answer: leading spaces skipped, a sign and a decimal point
// allowed, 0 when there is none ("12+" reads 12, "+5" reads 5, "-" reads 0).
double leadingNumber(const QString &text);

// What one key does in the exercise window.
enum class KeyEffect {
    Dropped,       // no key is taken now (see AnswerEntry::press)
    Ignored,       // no key of the answer: a key without a character, or a character not from "*" to "9"
    Typed,         // the character was added to the typed answer
    Erased,        // backspace: the last character is gone, if there was one
    Refused,       // a character beyond the third: the warning sound
    Judge,         // space with an answer typed: judge it
    SeeAgain,      // space with nothing typed: the same card again, 5 seconds more
    PlusCounted,   // the first "+" after a wrong answer
    PlusesBroken,  // another key after a wrong answer: the two "+" must come in a row
    Confirm,       // the second "+" in a row: on to the next card
};

// The exercise window's own reasons to take no key, besides those of the shared state.
struct WindowHold {
    bool pausing = false;  // the pause after a confirmed wrong answer: its card is still the one judged
};

// The answer entry of the exercise: the typed answer and the "+" count after a wrong answer
// (`plusState`, which the exercise start resets). The window asks it what a key does and then
// acts on its controls, timers and sounds.
class AnswerEntry {
public:
    static constexpr int kMaxLength = 3;
    static constexpr int kSeeAgainSeconds = 5;     // added to the time by see again
    static constexpr int kWrongAnswerSeconds = 10;  // added to the time by a wrong answer

    // Reads `judging`, `exerciseFinished` and `timeOutState` of `state`; reads and sets `plusState`.
    explicit AnswerEntry(SharedState &state);

    // What `key` (a Qt key code) with its `text` does now; the typed answer and `plusState`
    // follow it, except on Confirm, which confirmed() completes. Keys are dropped while the window
    // holds them, once the exercise has ended or timed out, and while an answer is being judged.
    KeyEffect press(int key, const QString &text, WindowHold hold = {});

    const QString &typed() const { return typed_; }
    void clear() { typed_.clear(); }
    // Whether the number at the start of the typed answer is `dotCount`.
    bool matches(int dotCount) const;
    // A wrong answer was judged: "+" twice to go on.
    void answeredWrong();
    // "+" twice after a wrong answer: the entry starts over, empty.
    void confirmed();

private:
    SharedState &state_;
    QString typed_;
};

}  // namespace tsubura
