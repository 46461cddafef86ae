#include "eventlog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>

namespace {

// Room kept under the limit for the line that says the log stops.
constexpr qint64 cStopLineRoom = 512;

std::unique_ptr<QIODevice> openAppending(const QString &fileName)
{
    auto file = std::make_unique<QFile>(fileName);
    // Unbuffered: every write goes to the system at once, so nothing waits in the program
    // for a flush and a full disk shows at the write that meets it.
    file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    return file;
}

QByteArray field(const QString &text)
{
    QString clean = text;
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    if (clean.contains(u',') || clean.contains(u'"')) {
        clean.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        clean = u'"' + clean + u'"';
    }
    return clean.toUtf8();
}

QByteArray seconds(qint64 milliseconds)
{
    const qint64 whole = milliseconds / 1000;
    const qint64 rest = milliseconds % 1000;
    return QByteArray::number(whole) + '.' + QByteArray::number(rest).rightJustified(3, '0');
}

} // namespace

EventLog::EventLog(Options options, QObject *parent) : QObject(parent), m_options(std::move(options))
{
    if (!m_options.monotonicMs) {
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        m_options.monotonicMs = [started] { return started->elapsed(); };
    }
    if (!m_options.wallClock)
        m_options.wallClock = [] { return QDateTime::currentDateTime(); };
    if (m_options.run.isEmpty()) {
        const QDateTime now = m_options.wallClock();
        m_options.run = now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs);
    }
    if (!m_options.openDevice)
        m_options.openDevice = openAppending;
    m_writer = std::thread([this] { runWriter(); });
}

EventLog::~EventLog()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_writer.join();
}

QString EventLog::userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/event-log");
}

QString EventLog::fileName(const QString &folder, QDate day)
{
    return folder + QStringLiteral("/events-") + day.toString(Qt::ISODate) + QStringLiteral(".csv");
}

QByteArray EventLog::header()
{
    return QByteArrayLiteral("time,seconds,event,wave,period,remaining,source,run,detail\n");
}

void EventLog::append(const EventLogEntry &entry)
{
    Line line{m_options.wallClock(), m_options.monotonicMs(), entry};
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(line));
        ++m_appended;
    }
    m_wake.notify_one();
}

void EventLog::waitWritten()
{
    std::unique_lock lock(m_mutex);
    const quint64 target = m_appended;
    m_written.wait(lock, [&] { return m_handled >= target; });
}

void EventLog::runWriter()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty() && m_stopping)
            break;
        std::deque<Line> batch;
        batch.swap(m_queue);
        lock.unlock();
        for (const Line &line : batch)
            writeLine(line);
        lock.lock();
        m_handled += batch.size();
        m_written.notify_all();
    }
    m_device.reset();
}

void EventLog::writeLine(const Line &line)
{
    const QDate day = line.wallTime.date();
    if (day != m_day && !openDay(day))
        return;
    if (m_dayStopped)
        return;
    const QByteArray text = format(line);
    if (m_dayBytes + text.size() > m_options.dailyLimit - cStopLineRoom) {
        m_dayStopped = true;
        const QString limit =
            QLocale::c().formattedDataSize(m_options.dailyLimit, 0, QLocale::DataSizeTraditionalFormat);
        Line stop = line;
        stop.entry = {QStringLiteral("log-stopped"),
                      QString(),
                      QString(),
                      -1,
                      QStringLiteral("the day's file reached %1").arg(limit),
                      QString()};
        writeBytes(format(stop));
        emitProblem(tr("The event log has reached %1 for today and stops writing until tomorrow.").arg(limit));
        return;
    }
    writeBytes(text);
}

bool EventLog::openDay(QDate day)
{
    m_device.reset();
    m_day = day;
    m_dayBytes = 0;
    m_dayStopped = false;
    const QString name = fileName(m_options.folder, day);
    QDir().mkpath(m_options.folder);
    m_device = m_options.openDevice(name);
    if (!m_device || !m_device->isOpen()) {
        const QString why = m_device ? m_device->errorString() : QString();
        m_device.reset();
        // The next line tries again: a folder made writable again brings the log back.
        m_day = QDate();
        reportFailure(tr("The event log cannot open %1: %2. The clock goes on without it.").arg(name, why));
        return false;
    }
    m_dayBytes = m_device->size();
    if (m_dayBytes == 0)
        writeBytes(header());
    return true;
}

bool EventLog::writeBytes(const QByteArray &bytes)
{
    const qint64 written = m_device->write(bytes);
    if (written > 0)
        m_dayBytes += written;
    if (written == bytes.size())
        return true;
    reportFailure(tr("The event log cannot write to %1: %2. The clock goes on; lines may be missing from the log.")
                      .arg(fileName(m_options.folder, m_day), m_device->errorString()));
    return false;
}

void EventLog::reportFailure(const QString &text)
{
    // A full disk fails every line after the first: the operator hears of it once.
    if (m_failureReported)
        return;
    m_failureReported = true;
    emitProblem(text);
}

void EventLog::emitProblem(const QString &text)
{
    // Delivered by the log's own thread's event loop, never from inside the caller's tick.
    QMetaObject::invokeMethod(
        this, [this, text] { emit problem(text); }, Qt::QueuedConnection);
}

QByteArray EventLog::format(const Line &line) const
{
    const EventLogEntry &entry = line.entry;
    QByteArray text;
    // With the offset written out: a local time alone does not say which hour it was.
    const QDateTime wall = line.wallTime.toOffsetFromUtc(line.wallTime.offsetFromUtc());
    text += field(wall.toString(Qt::ISODateWithMs));
    text += ',' + seconds(line.monotonicMs);
    text += ',' + field(entry.event);
    text += ',' + field(entry.wave);
    text += ',' + field(entry.period);
    text += ',';
    if (entry.remaining >= 0)
        text += QByteArray::number(entry.remaining);
    text += ',' + field(entry.source);
    text += ',' + field(m_options.run);
    text += ',' + field(entry.detail);
    text += '\n';
    return text;
}
