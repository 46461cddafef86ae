// The strip's alarm colour: STOP in red during an emergency stop.
#include "mainwindow.h"

#include "striplabel.h"

#include <QAction>
#include <QLabel>

namespace {

const QColor cStripText(0xFF, 0xF8, 0xDC);
const QColor cStripAlarm(0xFF, 0x00, 0x00);

} // namespace

void MainWindow::setStripAlarm(bool alarm)
{
    if (alarm == m_stripAlarm)
        return;
    m_stripAlarm = alarm;
    QPalette text = m_waveStrip->palette();
    text.setColor(QPalette::WindowText, alarm ? cStripAlarm : cStripText);
    m_waveStrip->setPalette(text);
}
