#pragma once
// The follower displays' feed as pure pieces: the frames the clock sends to a display page
// (its face with the period's deadline on the clock's monotonic clock, heartbeats) and the
// answer to the one thing a page may send, a ping for its clock offset. No sockets, no clock.

#include "clockface.h"

#include <QByteArray>
#include <QJsonObject>

struct RemoteDisplayAnswer {
    QByteArray reply;   // the frame to send back
    bool close = false; // not the feed's protocol: close after the reply
};

class RemoteDisplayFeed {
public:
    static constexpr int version = 1;
    // A display that hears nothing for 2 s shows NO SIGNAL; beats come well within that.
    static constexpr qint64 heartbeatMs = 250;

    // The first frame of every display connection.
    static QByteArray hello(qint64 nowMs);
    // The face as displays see it. deadlineMs: when the shown number would reach 0 on the
    // clock's monotonic milliseconds, or -1 while the digits stand still.
    static QByteArray face(const ClockFace &face, qint64 deadlineMs, qint64 nowMs);
    static QByteArray beat(qint64 nowMs);
    // The two clocks of alternate shooting as the pages get them, {"left":{…},"right":{…}};
    // empty in the normal mode. With withDeadlines, each side carries the moment its number
    // would reach 0 (on the clock's monotonic milliseconds, null while it stands), taken from
    // the face's deadlineMs.
    static QJsonObject alternating(const ClockFace &face, bool withDeadlines, qint64 deadlineMs);
    // The deadline of face, made at madeAtMs on the clock's monotonic milliseconds.
    static qint64 deadline(const ClockFace &face, qint64 madeAtMs)
    {
        return face.remainingMs < 0 ? -1 : madeAtMs + face.remainingMs;
    }
    // A display's message: a ping gets a pong with the clock's time; anything else (a command
    // included: displays only read) gets an error and the connection is closed.
    static RemoteDisplayAnswer answer(const QByteArray &message, qint64 nowMs);
};
