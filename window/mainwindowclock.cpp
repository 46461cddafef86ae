// The published face drawn on the window.
#include "mainwindow.h"

#include "actionbutton.h"
#include "alternatingpanel.h"
#include "clickableimage.h"
#include "clockcontrol.h"
#include "sevensegmentdisplay.h"
#include "striplabel.h"

#include <QAction>
#include <QLabel>

namespace {

const QColor cBlack(0x00, 0x00, 0x00);

} // namespace

void MainWindow::setPeriodColour(const QColor &lit)
{
    SevenSegmentTemplate &look = m_timeDisplay->segmentTemplate();
    look.fillActive = lit;
    look.fill = cBlack;
    look.strokeColor = cBlack;
    look.strokeKind = StrokeKind::None;
}

void MainWindow::renderFace(const ClockFace &face)
{
    m_timeDisplay->setValue(face.time);
    setPeriodColour(QColor::fromRgba(face.colour));
    m_timeDisplay->setVisible(face.digitsVisible);
    m_waveStrip->setText(face.strip);
    m_waveStrip->setCornerText(face.endCount);
    m_stripArea->setVisible(face.stripVisible);
    m_startButton->setText(face.startCaption);
    // Hidden, the resets are also disabled, so a remote cannot run them either.
    for (QAction *reset : {m_resetRoundAction, m_resetWaveAction}) {
        reset->setVisible(face.resetOffered);
        reset->setEnabled(face.resetOffered);
    }
    m_musicAction->setEnabled(!face.disabledCommands.contains(QStringLiteral("music")));
    // Single arrows and the waves' order have no place in a final.
    for (const auto &[id, action] :
         {std::pair{"arrows-1", m_arrows1Action}, std::pair{"arrows-2", m_arrows2Action},
          std::pair{"arrows-3", m_arrows3Action}, std::pair{"arrows-4", m_arrows4Action},
          std::pair{"arrows-5", m_arrows5Action}, std::pair{"arrows-6", m_arrows6Action},
          std::pair{"reorder-left", m_reorderLeftAction}, std::pair{"reorder-right", m_reorderRightAction},
          std::pair{"stop-single-arrows", m_stopSingleArrowsAction}})
        action->setEnabled(!face.disabledCommands.contains(QLatin1String(id)));
    // Nor their pictures: an arrow that does nothing would only puzzle the operator.
    m_reorderLeftImage->setVisible(m_reorderLeftAction->isEnabled());
    m_reorderRightImage->setVisible(m_reorderRightAction->isEnabled());
    // Hidden, the emergency commands are also disabled, so a remote cannot run them either.
    m_emergencyStopAction->setVisible(face.emergencyOffered);
    m_emergencyStopAction->setEnabled(face.emergencyOffered);
    m_resumeAction->setVisible(face.resumeOffered);
    m_resumeAction->setEnabled(face.resumeOffered);
    setStripAlarm(face.stripAlarm);
    m_alternatingPanel->render(face);
    refreshTimeArea();
}

void MainWindow::refreshTimeArea()
{
    // The template is read when the display refreshes: only the segments that now look
    // different are repainted, nothing beneath them (a tick repaints a digit or two, a full
    // repaint of the time area every second would cost the laptop far more).
    m_timeDisplay->refresh();
}
