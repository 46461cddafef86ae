// Alternate shooting in finals: the clock of finals, its settings, its signals and the split
// time area. The operator's commands reach it through the clock face, which runs them on
// this clock while the mode is on; the Start command passes the turn, from the button, the
// menu or a remote alike.
#include "mainwindow.h"

#include "alternatingpanel.h"
#include "clockfacepublisher.h"
#include "clocksettings.h"

#include <QScopedValueRollback>

bool MainWindow::isAlternating() const
{
    return m_clockFace && m_clockFace->isAlternating();
}

void MainWindow::createAlternatingClock()
{
    if (m_deps.alternatingStopWatch && m_deps.alternatingTimer)
        m_alternatingClock = std::make_unique<AlternatingClock>(std::move(m_deps.alternatingStopWatch),
                                                                std::move(m_deps.alternatingTimer));
    else
        m_alternatingClock = std::make_unique<AlternatingClock>();
}

void MainWindow::connectAlternating()
{
    m_clockFace->setAlternatingClock(*m_alternatingClock);
    connect(m_clockFace.get(), &ClockFacePublisher::alternatingSignal, this, [this](AlternatingSignal signal) {
        switch (signal) {
        case AlternatingSignal::TurnStart:
            playSignal(1);
            break;
        case AlternatingSignal::WalkUp:
            playSignal(2);
            break;
        case AlternatingSignal::EndFinished:
            playSignal(3);
            break;
        }
    });
}

void MainWindow::applyAlternatingSettings()
{
    const AlternatingSettings &settings = m_settings->alternating();
    AlternatingClock &clock = *m_alternatingClock;
    clock.setTiming(settings.timing == AlternatingSettings::Timing::Team ? AlternatingTiming::Team
                                                                         : AlternatingTiming::Individual);
    clock.setSideTime(settings.sideTime());
    clock.setWalkUpTime(settings.walkUpTime);
    clock.setTurnsPerSide(settings.turnsPerSide());
    clock.setStartingSide(settings.startingSide == AlternatingSettings::Side::Right ? AlternatingSide::Right
                                                                                    : AlternatingSide::Left);
    // Switching the mode stops what runs silently, through resets that begin no period.
    const QScopedValueRollback resetting(m_resetting, true);
    m_clockFace->setAlternating(settings.enabled, settings.leftName, settings.rightName);
}
