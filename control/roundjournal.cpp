/*
 * Keeps a round in two files, a record replaced as a whole and a 40-byte heartbeat stored through
 * mapped memory, and reads both back at start-up. write() numbers a record and hands it to the
 * writer, whose own thread saves the latest one pending; beat() stores progress under the same
 * number straight from the caller's thread. readLeft() joins the files by that number. It has to
 * run before the first write(), which leads to the old record being replaced and the old heartbeat
 * truncated. finish() drains the writer and then deletes both files.
 */
#include "roundjournal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <cstring>

namespace {

const QString cRecordName = QStringLiteral("round-journal.json");
const QString cHeartbeatName = QStringLiteral("round-journal.beat");
constexpr char cBeatMagic[8] = {'N', 'C', 'K', 'B', 'E', 'A', 'T', '1'};

// The heartbeat's layout in its file. The check tells a whole beat from one cut short by the
// end of the process in the middle of a store.
struct Beat {
    char magic[8];
    quint64 sequence;
    qint64 wallMs;
    qint64 countingMs;
    quint64 check;
};
// 8 bytes of magic and four 8-byte fields leave no room for padding, so the struct can be copied
// to and from the file as it is.
static_assert(sizeof(Beat) == 40);

// Each value is mixed into the result of the one before, so a new sequence beside an old
// countingMs does not match the stored check. The magic is left out because readLeft() compares it
// separately.
quint64 checkOf(const Beat &beat)
{
    quint64 mixed = 0x9E3779B97F4A7C15ULL ^ beat.sequence;
    for (const quint64 value : {quint64(beat.wallMs), quint64(beat.countingMs)})
        mixed = (mixed ^ value) * 0x100000001B3ULL + (mixed >> 29);
    return mixed;
}

constexpr QFileDevice::Permissions cOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

// Writes the records on its own thread and keeps the heartbeat file mapped.
class RoundJournalWriter : public QObject {
public:
    RoundJournalWriter(RoundJournal &journal, QString recordFile, QString heartbeatFile)
        : m_journal(journal), m_recordFile(std::move(recordFile)), m_heartbeatFile(std::move(heartbeatFile))
    {
        m_thread.setObjectName(QStringLiteral("roundJournal"));
        // Queued calls to this object run on m_thread from here on, which is what takes flush()
        // off the caller's thread.
        moveToThread(&m_thread);
        m_thread.start(QThread::LowPriority);
    }

    ~RoundJournalWriter() override
    {
        // The thread must have ended before unmap(), as flush() may still be mapping the
        // heartbeat.
        m_thread.quit();
        m_thread.wait();
        unmap();
    }

    void hand(RoundRecord record)
    {
        const QMutexLocker locker(&m_mutex);
        m_pending = std::move(record);
        if (m_scheduled)
            return;
        // One queued flush() serves all records handed over before it runs: of three in quick
        // succession, just the third is written.
        m_scheduled = true;
        QMetaObject::invokeMethod(
            this, [this] { flush(); }, Qt::QueuedConnection);
    }

    // Posts an empty call behind any flush() already queued and blocks until the thread reaches
    // it. Calling this from the writer's own thread, for instance in a slot run directly by
    // problem, would deadlock.
    void waitWritten()
    {
        if (m_thread.isRunning())
            QMetaObject::invokeMethod(
                this, [] {}, Qt::BlockingQueuedConnection);
    }

    void beat(quint64 sequence, qint64 wallMs, qint64 countingMs)
    {
        // Null until the first record has been written and the file mapped; beats before that are
        // dropped.
        Beat *at = m_beat.load(std::memory_order_acquire);
        if (!at)
            return;
        Beat beat{};
        std::memcpy(beat.magic, cBeatMagic, sizeof beat.magic);
        beat.sequence = sequence;
        beat.wallMs = wallMs;
        beat.countingMs = countingMs;
        beat.check = checkOf(beat);
        std::memcpy(static_cast<void *>(at), &beat, sizeof beat);
    }

    // After the thread has stopped taking records (finish).
    void unmap()
    {
        if (Beat *at = m_beat.exchange(nullptr))
            m_heartbeat.unmap(reinterpret_cast<uchar *>(at));
        m_heartbeat.close();
    }

private:
    void flush()
    {
        std::optional<RoundRecord> record;
        {
            const QMutexLocker locker(&m_mutex);
            // Record and flag are taken under one lock, so a record handed over during the disk
            // write below queues a flush() of its own.
            record = std::exchange(m_pending, std::nullopt);
            m_scheduled = false;
        }
        if (!record)
            return;
        QDir().mkpath(QFileInfo(m_recordFile).absolutePath());
        QSaveFile file(m_recordFile);
        bool written = file.open(QIODevice::WriteOnly);
        if (written) {
            file.setPermissions(cOwnerOnly);
            const QByteArray data = roundRecord::encode(*record);
            // commit() puts the new file in place of the old one. After a short write it is not
            // called, and the previous record stays as it was.
            written = file.write(data) == data.size() && file.commit();
        }
        if (!written) {
            complain(file.errorString());
            return;
        }
        // Mapped once the first record is on disk: the record of the run before has been
        // read by then, and the seconds' path never opens a file.
        if (!m_beat.load(std::memory_order_acquire))
            mapHeartbeat();
    }

    void mapHeartbeat()
    {
        m_heartbeat.setFileName(m_heartbeatFile);
        // Truncating drops the beat of the run before; the resize is needed because the mapping
        // must lie within the file.
        if (!m_heartbeat.open(QIODevice::ReadWrite | QIODevice::Truncate) || !m_heartbeat.resize(sizeof(Beat))) {
            complain(m_heartbeat.errorString());
            m_heartbeat.close();
            return;
        }
        m_heartbeat.setPermissions(cOwnerOnly);
        uchar *mapped = m_heartbeat.map(0, sizeof(Beat));
        if (!mapped) {
            complain(m_heartbeat.errorString());
            m_heartbeat.close();
            return;
        }
        std::memset(mapped, 0, sizeof(Beat));
        // Published last, with release order matching the acquire in beat(), so the caller's
        // thread sees the pointer only once the memory is mapped and cleared.
        m_beat.store(reinterpret_cast<Beat *>(mapped), std::memory_order_release);
    }

    void complain(const QString &reason)
    {
        if (m_complained)
            return;
        // Needs no lock: complain() is called only from flush() and mapHeartbeat(), both on the
        // writer's thread.
        m_complained = true;
        emit m_journal.problem(
            RoundJournal::tr("The round cannot be kept for a restart (%1): should the clock end unexpectedly, it "
                             "starts afresh.")
                .arg(reason));
    }

    RoundJournal &m_journal;
    const QString m_recordFile;
    const QString m_heartbeatFile;
    QThread m_thread;
    QMutex m_mutex;
    std::optional<RoundRecord> m_pending;
    bool m_scheduled = false;
    bool m_complained = false;
    QFile m_heartbeat;
    std::atomic<Beat *> m_beat{nullptr};
};

RoundJournal::RoundJournal(Options options) : m_options(std::move(options))
{
    // Without a folder there is no writer, and write(), beat(), waitWritten() and finish() do
    // nothing.
    if (!m_options.folder.isEmpty())
        m_writer = std::make_unique<RoundJournalWriter>(*this, recordFile(), heartbeatFile());
}

// Defined here because the header only declares RoundJournalWriter, and unique_ptr needs the whole
// type to delete it.
RoundJournal::~RoundJournal() = default;

QString RoundJournal::userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString RoundJournal::recordFile() const
{
    return m_options.folder + u'/' + cRecordName;
}

QString RoundJournal::heartbeatFile() const
{
    return m_options.folder + u'/' + cHeartbeatName;
}

qint64 RoundJournal::nowMs() const
{
    return m_options.wallClockMs ? m_options.wallClockMs() : QDateTime::currentMSecsSinceEpoch();
}

RoundJournal::Left RoundJournal::readLeft() const
{
    Left left;
    if (m_options.folder.isEmpty())
        return left;
    QFile file(recordFile());
    if (!file.exists())
        return left;
    const auto refuse = [&](const QString &why) {
        left.problem = tr("The round of the last run could not be restored from %1: %2.")
                           .arg(QDir::toNativeSeparators(file.fileName()), why);
        return left;
    };
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    QString why;
    // One byte over the limit is asked for, so a file that is too large arrives too long instead
    // of being cut to a size that would pass.
    left.record = roundRecord::decode(file.read(roundRecord::cLargestRecord + 1), why);
    if (!left.record)
        return refuse(why);
    left.aliveAtMs = left.record->savedAtMs;

    QFile heartbeat(heartbeatFile());
    Beat beat{};
    if (heartbeat.open(QIODevice::ReadOnly) &&
        heartbeat.read(reinterpret_cast<char *>(&beat), sizeof beat) == qint64(sizeof beat)) {
        // With record 7 on disk, beat 7 gives both the time alive and the progress. Beat 8 gives
        // only the time, since its progress belongs to another record and countingMs stays -1;
        // beat 6 gives neither.
        const bool whole = std::memcmp(beat.magic, cBeatMagic, sizeof beat.magic) == 0 && beat.check == checkOf(beat);
        // A beat of the record on disk, or of one handed over after it that never got there:
        // either way the run was alive then.
        if (whole && beat.sequence >= left.record->sequence && beat.wallMs > left.aliveAtMs)
            left.aliveAtMs = beat.wallMs;
        if (whole && beat.sequence == left.record->sequence && beat.countingMs >= 0)
            left.countingMs = beat.countingMs;
    }
    return left;
}

void RoundJournal::write(RoundRecord record)
{
    if (!m_writer || m_finished)
        return;
    record.sequence = ++m_sequence;
    record.savedAtMs = nowMs();
    m_writer->hand(std::move(record));
}

void RoundJournal::beat(qint64 countingMs)
{
    // Carries the number of the record last handed over, even if that one is still waiting for the
    // disk.
    if (m_writer && !m_finished)
        m_writer->beat(m_sequence, nowMs(), countingMs);
}

void RoundJournal::waitWritten()
{
    if (m_writer)
        m_writer->waitWritten();
}

void RoundJournal::finish()
{
    if (!m_writer || m_finished)
        return;
    // Set first, so that no further record or beat gets through. The writer is then drained and
    // destroyed, which ends its thread and releases the mapping, before the files are removed; a
    // flush() still to come would otherwise put the record back.
    m_finished = true;
    waitWritten();
    m_writer.reset();
    QFile::remove(recordFile());
    QFile::remove(heartbeatFile());
}
