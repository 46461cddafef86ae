// The start command, the reactions to the clock's events and the three signal sounds.
#include "uMain.h"

#include "IMessageBox.h"
#include "ISignalPlayer.h"
#include "TActionButton.h"
#include "TSevenSegLED.h"
#include "signaloutput.h"
#include "uSetupClass.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>

namespace {

const QColor cRed(0xFF, 0x00, 0x00);
const QColor cGreen(0x00, 0xFF, 0x7F);
const QColor cYellow(0xFF, 0xFF, 0x00);
const QColor cBlack(0x00, 0x00, 0x00);

} // namespace

void TfrmMainArcheryTimer::Start_stopExecute()
{
    AcResetRound->setVisible(false);
    AcResetWave->setVisible(false);
    TArcheryStopWatch &clock = *fArcheryStopWatch;
    clock.SetRunningSingleArrows(false);

    int curTime = 0;
    TArcheryStopWatchState curState = TArcheryStopWatchState::Stopped;
    if (clock.CurrentState() == TArcheryStopWatchState::Stopped) {
        HideAdvert();
        clock.Start(1, curTime, curState);
    } else {
        int curWave = 0;
        clock.ChangeWave(curTime, curState, curWave);
    }

    lblOrder->setText(clock.WaveDisplayText());
    // A round ended here has already moved the adverts on in the stopped reaction: one
    // picture per round end, so every sponsor gets a turn.
    ledTime->Template().FillActive = cRed;
    ledTime->Template().Fill = cBlack;
}

void TfrmMainArcheryTimer::SetPeriodColour(const QColor &aLit)
{
    TSevenSegTemplate &look = ledTime->Template();
    look.FillActive = aLit;
    look.Fill = cBlack;
    look.StrokeColor = cBlack;
    look.StrokeKind = TSevenSegStrokeKind::None;
}

void TfrmMainArcheryTimer::ClockStateChanged(TArcheryStopWatch *, int, TArcheryStopWatchState CurState, int)
{
    const TArcheryStopWatch &clock = *fArcheryStopWatch;
    if (!clock.RunningSingleArrows()) {
        lblOrder->setText(clock.WaveDisplayText());
        UpdateStartButton();
    }

    switch (CurState) {
    case TArcheryStopWatchState::Stopped:
        ledTime->SetValue(0);
        SetPeriodColour(cRed);
        RefreshTimeArea();
        lblOrder->setText(clock.WaveDisplayText());
        // Also in single-arrow mode: the next press starts a round.
        UpdateStartCaption();
        if (!clock.RunningSingleArrows() && !clock.JudgeStopped())
            PlaySignal(3);
        ShowNextAdvert();
        break;
    case TArcheryStopWatchState::RunningPreparetime:
        // The clock's own time: the record may hold a loaded or saved value not yet applied.
        ledTime->SetValue(clock.PrepareTime());
        SetPeriodColour(cRed);
        RefreshTimeArea();
        if (!clock.JudgeStopped())
            PlaySignal(2);
        break;
    case TArcheryStopWatchState::RunningGreentime:
        SetPeriodColour(cGreen);
        RefreshTimeArea();
        if (!clock.JudgeStopped())
            PlaySignal(1);
        break;
    case TArcheryStopWatchState::RunningYellowTime:
        SetPeriodColour(cYellow);
        RefreshTimeArea();
        break;
    }
}

void TfrmMainArcheryTimer::ClockTimeChanged(TArcheryStopWatch *, int CurTime, TArcheryStopWatchState, int)
{
    ledTime->SetValue(CurTime);
    ledTime->Template().StrokeKind = TSevenSegStrokeKind::None;
    RefreshTimeArea();
}

void TfrmMainArcheryTimer::ClockSingleArrowsDone(TArcheryStopWatch *)
{
    ledTime->setVisible(false);
    // The clock has stopped: the next press starts a round, whatever the caption said before.
    UpdateStartCaption();
    PlaySignal(1);
    RefreshTimeArea();
}

void TfrmMainArcheryTimer::PlaySignal(int aSignal)
{
    if (aSignal < 1 || aSignal > static_cast<int>(fSignalPlayers.size()))
        return;
    if (ISignalPlayer *player = fSignalPlayers[static_cast<std::size_t>(aSignal - 1)].get())
        player->Play();
}

void TfrmMainArcheryTimer::UpdateStartButton()
{
    UpdateStartCaption();
    ledTime->setVisible(fArcheryStopWatch->CurrentState() != TArcheryStopWatchState::Stopped);
}

void TfrmMainArcheryTimer::UpdateStartCaption()
{
    // Names what a press does: Start from stopped, otherwise ChangeWave, which ends the round
    // from the last wave on (also when the number of waves was lowered below the current one).
    const TArcheryStopWatch &clock = *fArcheryStopWatch;
    if (clock.CurrentState() == TArcheryStopWatchState::Stopped)
        btnStart->setText(tr("Start"));
    else
        btnStart->setText(clock.CurrentWave() >= clock.NumberWaves() ? tr("Get Arrows") : tr("Change Wave"));
}

void TfrmMainArcheryTimer::RefreshTimeArea()
{
    // The template is read when the cells paint; a repaint of the time area brings it on.
    rectTime->update();
    ledTime->update();
}

void TfrmMainArcheryTimer::CreateSignalPlayers()
{
    for (std::size_t i = 0; i < fSignalPlayers.size(); ++i) {
        if (fDeps.SignalPlayers[i]) {
            fSignalPlayers[i] = std::move(fDeps.SignalPlayers[i]);
            continue;
        }
        if (!fSignalOutput) {
            // Opened now and kept open: a signal never waits for an output to open.
            fSignalOutput = std::make_unique<SignalOutput>();
            connect(fSignalOutput.get(), &SignalOutput::notice, this,
                    [this](const QString &aText) { fMessageBox->ShowNotice(this, aText); });
            ApplySoundOutput();
        }
        fSignalPlayers[i] = std::make_unique<SignalVoice>(*fSignalOutput, int(i));
    }
}

void TfrmMainArcheryTimer::ApplySoundOutput()
{
    const QByteArray device = fSetupObject->SoundOutput().toUtf8();
    if (fSignalOutput && fSignalOutput->device() != device)
        fSignalOutput->setDevice(device);
}

void TfrmMainArcheryTimer::LoadSignalSounds()
{
    static const char *const cFiles[] = {"beep.wav", "beepbeep.wav", "beepbeepbeep.wav"};
    for (std::size_t i = 0; i < fSignalPlayers.size(); ++i) {
        const QString name = QString::fromLatin1(cFiles[i]);
        const QString path = fProgramFolder + name;
        QString found = path;
        // An installed program keeps its sounds in the shared data folder, not beside itself.
        if (!QFileInfo(found).isFile() && !fDeps.DataFolder.isEmpty() && QFileInfo(fDeps.DataFolder + name).isFile())
            found = fDeps.DataFolder + name;
        if (!QFileInfo(found).isFile()) {
            fMessageBox->ShowInformation(this, path + QStringLiteral(" does not exist"));
            continue;
        }
        if (!fSignalPlayers[i]->Load(found))
            fMessageBox->ShowInformation(this, found + QStringLiteral(" is not a playable WAV file"));
    }
}
