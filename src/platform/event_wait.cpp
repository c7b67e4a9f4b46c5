#include "platform/event_wait.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <utility>

namespace tsubura {

namespace {

int depth = 0;
QList<QPointer<QObject>> &held() {
    static QList<QPointer<QObject>> objects;
    return objects;
}

}  // namespace

EventWait::EventWait() { ++depth; }

EventWait::~EventWait() {
    if (--depth > 0) return;
    // deleteLater from here, the handler that waited, runs once that handler has returned; from
    // inside the wait it would run as soon as the wait let events run again.
    const QList<QPointer<QObject>> objects = std::exchange(held(), {});
    for (const QPointer<QObject> &object : objects)
        if (object) object->deleteLater();
}

void deleteAfterEventWaits(QObject *object) {
    if (depth > 0)
        held().append(object);
    else
        object->deleteLater();
}

}  // namespace tsubura
