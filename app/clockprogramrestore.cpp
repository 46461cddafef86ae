// The round journal: a round taken up again after the run before ended unexpectedly, and the
// journal kept from start-up on.
#include "clockprogram.h"

#include "clockcontrol.h"
#include "clocksettings.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "noticebar.h"
#include "roundjournal.h"
#include "roundkeeper.h"

#include <QDateTime>
#include <QFileInfo>

void ClockProgram::takeUp(const QString &settingsFile)
{
    if (!m_journal && !m_deps.roundJournalFolder.isEmpty()) {
        m_journal =
            std::make_unique<RoundJournal>(RoundJournal::Options{m_deps.roundJournalFolder, m_deps.wallClockMs});
        connect(m_journal.get(), &RoundJournal::problem, this, &ClockProgram::showQueuedNotice);
    }
    const RoundJournal::Left left = m_journal ? m_journal->readLeft() : RoundJournal::Left{};
    if (!left.problem.isEmpty())
        m_messageBox->showNotice(m_window.get(), left.problem);
    const qint64 now = m_journal ? m_journal->nowMs() : 0;
    // A journal from the future is a clock set wrong: not trusted either.
    bool restore = left.record && now - left.aliveAtMs < cRestoreWithinMs && left.aliveAtMs - now < 60'000;
    const QString named = settingsFile.isEmpty() ? QString() : QFileInfo(settingsFile).absoluteFilePath();
    // A file the operator names is the operator's choice: a round shot with another is not taken up.
    if (restore && !named.isEmpty() && named != left.record->settingsFile)
        restore = false;
    const QString file = !settingsFile.isEmpty() ? settingsFile : restore ? left.record->settingsFile : QString();
    if (!file.isEmpty())
        openSettingsFile(file);
    // Its times and waves must be the ones the round was shot with.
    if (restore && m_settings->currentFileName() != left.record->settingsFile)
        restore = false;
    if (restore)
        restoreRound(*left.record, left.countingMs, left.aliveAtMs);
    if (m_journal)
        m_roundKeeper =
            std::make_unique<RoundKeeper>(*m_control, *m_journal, [this] { return m_settings->currentFileName(); });
}

void ClockProgram::restoreRound(const RoundRecord &record, qint64 countingMs, qint64 aliveAtMs)
{
    const RoundRecord fresh = m_control->roundRecord();
    // A run that ended before anything happened leaves nothing worth a word.
    if (record.face == fresh.face && record.endPosition == fresh.endPosition)
        return;
    if (!m_control->restoreRound(record, countingMs))
        return;
    const QString text = describeRestored(record, aliveAtMs);
    m_control->logEvent(QStringLiteral("round-restored"));
    auto *bar = new NoticeBar;
    bar->setObjectName(QStringLiteral("restoredBar"));
    bar->setText(text);
    bar->setActionText(tr("Discard"));
    connect(bar, &NoticeBar::actionTaken, this, [this, fresh] {
        runCommand([&] {
            m_control->restoreRound(fresh, -1);
            m_control->logEvent(QStringLiteral("restore-discarded"));
        });
    });
    // Once the clock counts again, the operator has taken the round up.
    connect(m_control.get(), &ClockControl::faceChanged, bar, [bar](const ClockFace &face) {
        if (face.remainingMs >= 0 || face.left.remainingMs >= 0 || face.right.remainingMs >= 0)
            bar->hide();
    });
    m_window->addBar(bar);
}

QString ClockProgram::describeRestored(const RoundRecord &record, qint64 aliveAtMs) const
{
    const ClockFace &face = m_control->face();
    QStringList parts;
    if (face.mode == FaceMode::Alternating) {
        for (const AlternatingFaceSide *side : {&face.left, &face.right})
            parts << (side->shooting ? tr("%1 shooting, %2 s left") : tr("%1 %2 s")).arg(side->name).arg(side->time);
    } else {
        const ShootingClockSnapshot &clock = record.face.clock;
        const QString wave = clock.waveNames.value(clock.wave - 1);
        if (m_settings->enableWaves() && !wave.isEmpty() && clock.state != ClockState::Stopped)
            parts << tr("wave %1").arg(wave);
        switch (face.period) {
        case ClockState::Stopped:
            parts << tr("between rounds");
            break;
        case ClockState::Preparation:
            parts << tr("preparation, %1 s left").arg(face.time);
            break;
        case ClockState::Shooting:
        case ClockState::Closing:
            parts << (face.singleArrows ? tr("single arrows, %1 s left") : tr("shooting, %1 s left")).arg(face.time);
            break;
        }
    }
    if (!face.endCount.isEmpty())
        parts << face.endCount;
    QString text = tr("The clock did not end properly (last running at %1) and has taken up its round again: %2.")
                       .arg(QDateTime::fromMSecsSinceEpoch(aliveAtMs).toLocalTime().toString(QStringLiteral("HH:mm")),
                            parts.join(QStringLiteral(", ")));
    if (face.emergencyStopped)
        text += u' ' + tr("It stands frozen: Resume continues it.");
    return text;
}

void ClockProgram::endCleanly()
{
    m_roundKeeper.reset();
    if (m_journal)
        m_journal->finish();
}
