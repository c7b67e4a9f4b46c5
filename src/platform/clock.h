#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <cstdint>

namespace tsubura {

// Wall time for records, today, periods and the login; a monotonic reading for the exercise
// clock and the waits, which must not jump at midnight or when the system clock is set.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual std::int64_t monotonicMs() const = 0;
};

class SystemClock : public Clock {
public:
    SystemClock() { timer_.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    std::int64_t monotonicMs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

}  // namespace tsubura
