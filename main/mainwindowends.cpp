// The end counter on the strip: which practice or scoring end the line is shooting. Off
// unless the settings count ends; then the strip's free corner shows it, the count moves on
// when a round ends, and the operator (or a phone) steps it back, forward or to the start.
#include "mainwindow.h"

#include "clockfacepublisher.h"
#include "clocksettings.h"
#include "striplabel.h"

#include <QAction>
#include <QMenu>

void MainWindow::applyEndCounter()
{
    const ClockSettings &setup = *m_settings;
    m_endCounter.setCounts(setup.practiceEnds(), setup.scoringEnds());
    const bool counting = setup.countEnds();
    // Switched on, the count begins at the first end, not where the rounds shot since
    // start-up would have taken it.
    if (counting && !m_countingEnds)
        m_endCounter.reset();
    m_countingEnds = counting;
    for (QAction *action : {m_nextEndAction, m_previousEndAction, m_resetEndsAction})
        action->setEnabled(counting);
    m_endsMenu->menuAction()->setVisible(counting);
    showEndCount();
}

void MainWindow::showEndCount()
{
    // Drawn from the face, as the phones and the follower displays draw it.
    m_clockFace->setEndCount(endCountText());
}

QString MainWindow::endCountText() const
{
    return m_settings->countEnds() ? m_endCounter.text() : QString();
}

void MainWindow::nextEnd()
{
    m_endCounter.stepForward();
    logEvent(QStringLiteral("next-end"));
    showEndCount();
}

void MainWindow::previousEnd()
{
    m_endCounter.stepBack();
    logEvent(QStringLiteral("previous-end"));
    showEndCount();
}

void MainWindow::resetEnds()
{
    m_endCounter.reset();
    logEvent(QStringLiteral("reset-ends"));
    showEndCount();
}
