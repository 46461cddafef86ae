// The window in another language: every caption it set at creation, set again from the
// catalogue now installed.
#include "mainwindow.h"

#include "clockcontrol.h"

#include "actionbutton.h"
#include "clocksettings.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::WindowStateChange && m_fullScreenAction)
        windowStateChanged();
    QWidget::changeEvent(event);
}

void MainWindow::retranslate()
{
    // The same source texts as createActions() and createMenu(): a test compares a window
    // made in a language with one switched to it.
    const std::pair<QAction *, const char *> captions[] = {
        {m_startAction, QT_TR_NOOP("Start_stop")},
        {m_arrows1Action, QT_TR_NOOP("1 arrow")},
        {m_arrows2Action, QT_TR_NOOP("2 arrows")},
        {m_arrows3Action, QT_TR_NOOP("3 arrows")},
        {m_arrows4Action, QT_TR_NOOP("4 arrows")},
        {m_arrows5Action, QT_TR_NOOP("5 arrows")},
        {m_arrows6Action, QT_TR_NOOP("6 arrows")},
        {m_setupAction, QT_TR_NOOP("Setup")},
        {m_exitAction, QT_TR_NOOP("Exit")},
        {m_fullScreenAction, QT_TR_NOOP("Full Screen")},
        {m_resetRoundAction, QT_TR_NOOP("Reset Round")},
        {m_resetWaveAction, QT_TR_NOOP("Reset Wave")},
        {m_judgeStopAction, QT_TR_NOOP("Stop")},
        {m_reorderRightAction, QT_TR_NOOP("Reorder Wave Right")},
        {m_reorderLeftAction, QT_TR_NOOP("Reorder Wave Left")},
        {m_musicAction, QT_TR_NOOP("Start/stop music")},
        {m_aboutAction, QT_TR_NOOP("About")},
        {m_stopSingleArrowsAction, QT_TR_NOOP("Stop Single Arrows")},
        {m_emergencyStopAction, QT_TR_NOOP("Emergency Stop")},
        {m_resumeAction, QT_TR_NOOP("Resume")},
        {m_undoAction, QT_TR_NOOP("Undo")},
        {m_eventLogAction, QT_TR_NOOP("Event log")},
        {m_nextEndAction, QT_TR_NOOP("Next end")},
        {m_previousEndAction, QT_TR_NOOP("Previous end")},
        {m_resetEndsAction, QT_TR_NOOP("Reset end count")},
    };
    for (const auto &[action, caption] : captions)
        if (action)
            action->setText(tr(caption));
    if (m_singleArrowsMenu)
        m_singleArrowsMenu->setTitle(tr("Single Arrows"));
    if (m_endsMenu)
        m_endsMenu->setTitle(tr("Ends"));
    if (m_recentFilesMenu)
        m_recentFilesMenu->setTitle(tr("Recent Files"));
    // The Start caption the clock's face last gave, in the new language until the face's next change.
    if (m_startButton) {
        const ShootingClock &clock = m_control.clock();
        if (clock.currentState() == ClockState::Stopped)
            m_startButton->setText(tr("Start"));
        else
            m_startButton->setText(clock.currentWave() >= clock.numberWaves() ? tr("Get Arrows") : tr("Change Wave"));
    }
}
