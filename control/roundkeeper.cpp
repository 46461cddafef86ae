/*
 * Answers a face change of the clock control in one of two ways, with a full record for the
 * journal or with just a heartbeat, by comparing the face and the settings file with those of the
 * last record.
 */
#include "roundkeeper.h"

#include "clockcontrol.h"
#include "roundjournal.h"

namespace {

ClockFace withoutSeconds(ClockFace face)
{
    face.time = 0;
    face.remainingMs = -1;
    for (AlternatingFaceSide *side : {&face.left, &face.right}) {
        side->time = 0;
        side->remainingMs = -1;
    }
    return face;
}

} // namespace

RoundKeeper::RoundKeeper(ClockControl &control, RoundJournal &journal, std::function<QString()> settingsFile,
                         QObject *parent)
    : QObject(parent), m_control(control), m_journal(journal), m_settingsFile(std::move(settingsFile))
{
    // Queued: taken once the change (a tick, a command, its signal) has been handled whole.
    connect(&control, &ClockControl::faceChanged, this, &RoundKeeper::onFaceChanged, Qt::QueuedConnection);
    recordNow();
}

bool RoundKeeper::differsBeyondSeconds(const ClockFace &a, const ClockFace &b)
{
    // Faces at 90 and 89 seconds that agree otherwise both become 0 and -1 here, so they count as
    // equal and only a beat follows.
    return withoutSeconds(a) != withoutSeconds(b);
}

void RoundKeeper::recordNow()
{
    RoundRecord record = m_control.roundRecord();
    record.settingsFile = m_settingsFile ? m_settingsFile() : QString();
    m_recorded = m_control.face();
    // Both copies are taken before record is moved into the journal; after that its settingsFile
    // may be empty.
    m_recordedFile = record.settingsFile;
    m_haveRecord = true;
    m_journal.write(std::move(record));
    m_journal.beat(m_control.countingMs());
}

void RoundKeeper::onFaceChanged()
{
    const ClockFace &face = m_control.face();
    if (!m_haveRecord || differsBeyondSeconds(m_recorded, face) ||
        (m_settingsFile && m_settingsFile() != m_recordedFile)) {
        recordNow();
        return;
    }
    m_journal.beat(m_control.countingMs());
}
