#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QWinEventNotifier>
#include <windows.h>

namespace tsubura {

namespace {

// The events of one lock, in this user's session: a second copy sets the request, the copy
// holding the lock raises its window and sets the answer.
std::wstring eventName(const QString &raiseServerName, const char *what) {
    const QByteArray id = QCryptographicHash::hash(raiseServerName.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return (QStringLiteral("Local\\tsubura-") + QString::fromLatin1(id) + QLatin1Char('-') + QLatin1String(what))
        .toStdWString();
}

// Owns the two events and the notifier on the request; closed with the listener.
class RaiseListener : public QObject {
public:
    RaiseListener(HANDLE request, HANDLE answer) : request_(request), answer_(answer), notifier_(request) {}
    ~RaiseListener() override {
        notifier_.setEnabled(false);
        ::CloseHandle(request_);
        ::CloseHandle(answer_);
    }
    QWinEventNotifier &notifier() { return notifier_; }
    HANDLE answer() const { return answer_; }

private:
    HANDLE request_;
    HANDLE answer_;
    QWinEventNotifier notifier_;
};

}  // namespace

bool SingleInstance::takeLock(int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        int error = 0;
        SystemFile file = SystemFile::open(lockPath_, FileOpen::ReadWriteCreate, &error);
        if (file.valid() && file.lockWhole(true, false) == 0) {
            lockFile_ = std::move(file);
            return true;
        }
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
}

void SingleInstance::makePrivateFolder(const QString &folder) { QDir().mkdir(folder); }

bool SingleInstance::answerRaiseRequests(std::function<void()> raise) {
    if (!acquired_) return false;
    HANDLE request = ::CreateEventW(nullptr, FALSE, FALSE, eventName(raiseServerName(), "request").c_str());
    HANDLE answer = ::CreateEventW(nullptr, FALSE, FALSE, eventName(raiseServerName(), "answer").c_str());
    if (!request || !answer) {
        if (request) ::CloseHandle(request);
        if (answer) ::CloseHandle(answer);
        return false;
    }
    auto listener = std::make_unique<RaiseListener>(request, answer);
    RaiseListener *self = listener.get();
    QObject::connect(&self->notifier(), &QWinEventNotifier::activated, self, [self, raise = std::move(raise)] {
        raise();
        ::SetEvent(self->answer());
    });
    self->notifier().setEnabled(true);
    raiseListener_ = std::move(listener);
    return true;
}

bool SingleInstance::raiseRunningCopy(int waitMs) const {
    if (lockPath_.isEmpty()) return false;
    const QDeadlineTimer deadline(waitMs);
    HANDLE request = nullptr;
    HANDLE answer = nullptr;
    // A copy that has only just taken the lock may not listen yet.
    for (;;) {
        request = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, eventName(raiseServerName(), "request").c_str());
        answer = ::OpenEventW(SYNCHRONIZE, FALSE, eventName(raiseServerName(), "answer").c_str());
        if (request && answer) break;
        if (request) ::CloseHandle(request);
        if (answer) ::CloseHandle(answer);
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
    const bool raised = ::SetEvent(request) &&
                        ::WaitForSingleObject(answer, DWORD(std::max<qint64>(deadline.remainingTime(), 0))) == WAIT_OBJECT_0;
    ::CloseHandle(request);
    ::CloseHandle(answer);
    return raised;
}

// The folders here are in the user's profile, which Windows keeps to its owner; a junction or
// link in their place is refused as on POSIX systems.
bool SingleInstance::isPrivateFolder(const QString &folder) {
    const DWORD attributes = ::GetFileAttributesW(QDir::toNativeSeparators(QDir::cleanPath(folder)).toStdWString().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace tsubura
