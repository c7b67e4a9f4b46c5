#pragma once

#include <QDateTime>
#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/random_source.h"
#include "platform/services.h"
#include "platform/sound_player.h"
#include "test_doubles.h"

namespace tsubura::bench {

// The platform of a benchmark that drives a window: the clock stands at one moment, nothing
// waits or starts, and printing goes to PDF files. A message in a benchmark is a broken fixture:
// it is printed, and a question gets `answer`.
class BenchPlatform {
public:
    explicit BenchPlatform(QDateTime now) : clock_(std::move(now)) {}
    Platform &platform() { return platform_; }
    void answerQuestions(bool answer) { messages_.answer = answer; }

private:
    class FixedClock : public Clock {
    public:
        explicit FixedClock(QDateTime now) : now_(std::move(now)) {}
        QDateTime now() const override { return now_; }
        std::int64_t monotonicMs() const override { return 0; }

    private:
        QDateTime now_;
    };
    class PrintedMessages : public MessageSink {
    public:
        void show(const QString &text, const QString &) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
        bool ask(const QString &text, const QString &title, Buttons) override {
            if (!answer) show(text, title);
            return answer;
        }
        Answer askYesNoOrCancel(const QString &text, const QString &title) override {
            return ask(text, title, Buttons::YesNo) ? Answer::Yes : Answer::No;
        }
        bool answer = false;
    };
    class FailedEnd : public ProgramEnd {
    protected:
        [[noreturn]] void leave(int status) override { std::exit(status); }
    };
    class NoStarter : public ProgramStarter {
    public:
        bool startDetached(const QString &, const QStringList &, QString *) override { return false; }
    };
    class NoWait : public Waiter {
    public:
        void wait(int) override {}
    };

    FixedClock clock_;
    RandomSource random_;
    PrintedMessages messages_;
    FailedEnd programEnd_;
    NoStarter starter_;
    RecordingSoundPlayer sound_;
    NoWait waiter_;
    PdfPrinting printing_;
    Platform platform_{clock_, random_, messages_, programEnd_, starter_, sound_, waiter_, printing_};
};

}  // namespace tsubura::bench
