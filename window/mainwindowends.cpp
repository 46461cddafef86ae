// The end counter's menu: offered while the settings count ends. The count itself is the
// clock control's, drawn in the strip's corner from the face.
#include "mainwindow.h"

#include "clocksettings.h"

#include <QAction>
#include <QMenu>

void MainWindow::applySettings()
{
    const bool counting = m_settings.countEnds();
    for (QAction *action : {m_nextEndAction, m_previousEndAction, m_resetEndsAction})
        action->setEnabled(counting);
    m_endsMenu->menuAction()->setVisible(counting);
}
