// The start command, the published face drawn on the window, the reactions to the clock's
// events and the three signal sounds.
#include "mainwindow.h"

#include "actionbutton.h"
#include "alternatingpanel.h"
#include "clickableimage.h"
#include "clockfacepublisher.h"
#include "clocksettings.h"
#include "messagebox.h"
#include "sevensegmentdisplay.h"
#include "signaloutput.h"
#include "signalplayer.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>

namespace {

const QColor cBlack(0x00, 0x00, 0x00);

} // namespace

void MainWindow::startOrChangeWave()
{
    // A round ended here moves the adverts on in the stopped reaction: one picture per round
    // end, so every sponsor gets a turn.
    if (isAlternating()) {
        hideAdvert();
        logEvent(QStringLiteral("next-turn"));
    } else if (m_clock->currentState() == ClockState::Stopped) {
        hideAdvert();
        logEvent(QStringLiteral("start"));
    } else {
        // With the seconds left at the press: a judge can tell how early the wave ended.
        logEvent(QStringLiteral("change-wave"));
    }
    m_clockFace->startOrChangeWave();
}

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
    m_shownRemaining = face.time;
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

void MainWindow::handleClockStateChanged(ClockState state)
{
    // The face has been drawn already; what is left are the sounds and the adverts.
    const ShootingClock &clock = *m_clock;
    m_shownRemaining = remainingAtStart(state);
    // Only periods that begin: a reset passes through periods on its way and begins none.
    if (!m_resetting)
        logEvent(QStringLiteral("period"));
    switch (state) {
    case ClockState::Stopped:
        if (!clock.isRunningSingleArrows() && !clock.isJudgeStopped()) {
            playSignal(3);
            // A round that ran to its end (not one a judge stopped and reset) is an end shot,
            // counted only while ends are counted.
            if (m_countingEnds) {
                m_endCounter.stepForward();
                showEndCount();
            }
        }
        showNextAdvert();
        break;
    case ClockState::Preparation:
    case ClockState::Shooting:
        if (!clock.isJudgeStopped())
            playSignal(state == ClockState::Preparation ? 2 : 1);
        break;
    case ClockState::Closing:
        break;
    }
}

void MainWindow::handleSingleArrowsFinished()
{
    logEvent(QStringLiteral("single-arrows-end"));
    playSignal(1);
}

void MainWindow::playSignal(int signal)
{
    logEvent(QStringLiteral("signal:%1").arg(signal));
    soundSignal(signal);
}

void MainWindow::soundSignal(int signal)
{
    if (signal < 1 || signal > static_cast<int>(m_signalPlayers.size()))
        return;
    if (SignalPlayer *player = m_signalPlayers[static_cast<std::size_t>(signal - 1)].get())
        player->Play();
}

void MainWindow::refreshTimeArea()
{
    // The template is read when the display refreshes: only the segments that now look
    // different are repainted, nothing beneath them (a tick repaints a digit or two, a full
    // repaint of the time area every second would cost the laptop far more).
    m_timeDisplay->refresh();
}

void MainWindow::createSignalPlayers()
{
    for (std::size_t i = 0; i < m_signalPlayers.size(); ++i) {
        if (m_deps.signalPlayers[i]) {
            m_signalPlayers[i] = std::move(m_deps.signalPlayers[i]);
            continue;
        }
        if (!m_signalOutput) {
            // Opened now and kept open: a signal never waits for an output to open.
            m_signalOutput = std::make_unique<SignalOutput>();
            connect(m_signalOutput.get(), &SignalOutput::notice, this,
                    [this](const QString &text) { m_messageBox->showNotice(this, text); });
            applySoundOutput();
        }
        m_signalPlayers[i] = std::make_unique<SignalVoice>(*m_signalOutput, int(i));
    }
}

void MainWindow::applySoundOutput()
{
    const QByteArray device = m_settings->soundOutput().toUtf8();
    if (m_signalOutput && m_signalOutput->device() != device)
        m_signalOutput->setDevice(device);
}

void MainWindow::loadSignalSounds()
{
    static const char *const cFiles[] = {"beep.wav", "beepbeep.wav", "beepbeepbeep.wav", "emergency.wav"};
    for (std::size_t i = 0; i < m_signalPlayers.size(); ++i) {
        const QString name = QString::fromLatin1(cFiles[i]);
        const QString path = m_programFolder + name;
        QString found = path;
        // An installed program keeps its sounds in the shared data folder, not beside itself.
        if (!QFileInfo(found).isFile() && !m_deps.dataFolder.isEmpty() && QFileInfo(m_deps.dataFolder + name).isFile())
            found = m_deps.dataFolder + name;
        if (!QFileInfo(found).isFile()) {
            m_messageBox->showInformation(this, tr("%1 does not exist").arg(path));
            continue;
        }
        if (!m_signalPlayers[i]->load(found))
            m_messageBox->showInformation(this, tr("%1 is not a playable WAV file").arg(found));
    }
}
