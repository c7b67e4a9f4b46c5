#pragma once

class QObject;

namespace tsubura {

// A handler that lets events run (letEventsRun, a waiter's pause, a modal box) may find that one
// of those events closed its own window. Windows closed for good while such a wait runs are
// therefore deleted only once the outermost wait has returned, and then only when control is back
// in the event loop: the handler that waited finds its window closed, but whole.
class EventWait {
public:
    EventWait();
    ~EventWait();
    EventWait(const EventWait &) = delete;
    EventWait &operator=(const EventWait &) = delete;
};

// Deletes `object` once no event wait runs and its handlers have returned to the event loop.
void deleteAfterEventWaits(QObject *object);

}  // namespace tsubura
