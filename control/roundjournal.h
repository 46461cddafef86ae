#pragma once
// Keeps where the round stands on disk, so that a clock ended unexpectedly (a crash, a closed
// lid, a flat battery) takes up the round where it was at its next start. A record is written
// whole or not at all, on a thread of its own, at every command and change of period: never
// on the way to a tick or a signal. Between two records the counting clock's progress goes
// into a small heartbeat file mapped into memory: a store into memory, no call into the
// system, which the system writes out by itself and which outlives the process.

#include "roundrecord.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class RoundJournalWriter;

class RoundJournal : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString folder;                      // where round-journal.json and its heartbeat are kept
        std::function<qint64()> wallClockMs; // UTC ms since 1970; empty: the system's clock
    };
    explicit RoundJournal(Options options);
    ~RoundJournal() override;

    // The user's own folder for it, beside the event log; never in a settings file, which
    // travels between laptops.
    static QString userFolder();
    QString recordFile() const;
    QString heartbeatFile() const;

    // What the run before this one left: read at start-up, before the first write().
    struct Left {
        std::optional<RoundRecord> record;
        qint64 countingMs = -1; // how far the counting clock had gone at its last heartbeat; -1: unknown
        qint64 aliveAtMs = 0;   // when that run was last known alive (UTC ms)
        QString problem;        // there was a journal, but it could not be read: why
    };
    Left readLeft() const;

    // Hands a record over: it gets the next sequence number and the time now, and is written
    // after any before it; records that come faster than the disk takes them are merged into
    // the last one. Returns at once.
    void write(RoundRecord record);
    // The counting clock's progress since the last record.
    void beat(qint64 countingMs);
    // The program ends cleanly: waits for the writer and leaves nothing to restore.
    void finish();
    // Until every record handed over is on disk (tests, and before finish()).
    void waitWritten();
    qint64 nowMs() const;

signals:
    // A record could not be written; said once, from the writer's thread.
    void problem(const QString &text);

private:
    Options m_options;
    std::unique_ptr<RoundJournalWriter> m_writer;
    quint64 m_sequence = 0;
    bool m_finished = false;
};
