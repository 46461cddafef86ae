#pragma once
// The judges' event log: one CSV line per clock event, one file a day in the user's data
// folder. append() only stamps and queues; a writer thread of its own does all disk work.

#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// One event as the clock saw it; the log adds the wall-clock and monotonic times.
struct EventLogEntry {
    QString event;
    QString wave;
    QString period;
    int remaining = -1; // seconds left in the period; below 0 when it does not apply
    QString source;     // "operator", "clock", or the phone that sent the command
    // What else a judge needs of the event: the program's version and settings file at its
    // start, both sides' seconds in a final.
    QString detail;
};

class EventLog : public QObject {
    Q_OBJECT
public:
    // Opens fileName for appending; a device that is not open (or none) is a failed open.
    using DeviceOpener = std::function<std::unique_ptr<QIODevice>(const QString &fileName)>;

    struct Options {
        QString folder;
        qint64 dailyLimit = 10 * 1024 * 1024;
        // Milliseconds on a monotonic clock since the program started; default: since the
        // log was made (at start-up).
        std::function<qint64()> monotonicMs;
        // The wall clock; default: the system's local time.
        std::function<QDateTime()> wallClock;
        // Default: the file itself, appended to without a buffer of ours.
        DeviceOpener openDevice;
        // Tells this run's lines from another run's in the same day's file; default: the
        // wall-clock time at which the log was made, to the millisecond.
        QString run;
    };

    explicit EventLog(Options options, QObject *parent = nullptr);
    // Writes what is still queued, then stops the writer.
    ~EventLog() override;

    EventLog(const EventLog &) = delete;
    EventLog &operator=(const EventLog &) = delete;

    // The user's own data folder for the logs (XDG data home on Linux).
    static QString userFolder();
    // The day's file in folder.
    static QString fileName(const QString &folder, QDate day);
    // The first line of every file.
    static QByteArray header();

    QString folder() const { return m_options.folder; }
    QString run() const { return m_options.run; }

    // Stamps entry with both clocks and queues it for the writer. Never touches the disk and
    // never waits for it.
    void append(const EventLogEntry &entry);
    // Blocks until every line appended so far has been handled (tests and shut-down).
    void waitWritten();

signals:
    // Said once a run: a line could not be written (disk full, folder not writable). And
    // once a day: the day's file reached the limit and the log stops until the next day.
    // Emitted on the log's thread, never in the middle of a tick.
    void problem(const QString &text);

private:
    struct Line {
        QDateTime wallTime;
        qint64 monotonicMs = 0;
        EventLogEntry entry;
    };
    void runWriter();
    void writeLine(const Line &line);
    bool openDay(QDate day);
    bool writeBytes(const QByteArray &bytes);
    void reportFailure(const QString &text);
    void emitProblem(const QString &text);
    QByteArray format(const Line &line) const;

    Options m_options;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_written;
    std::deque<Line> m_queue;
    quint64 m_appended = 0;
    quint64 m_handled = 0;
    bool m_stopping = false;

    // The writer's own state, touched only on its thread.
    std::unique_ptr<QIODevice> m_device;
    QDate m_day;
    qint64 m_dayBytes = 0;
    bool m_dayStopped = false;
    bool m_failureReported = false;

    std::thread m_writer; // last: starts once everything above is ready
};
