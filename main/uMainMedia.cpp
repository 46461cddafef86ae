// Background music and the advert slideshow of the main window.
#include "uMain.h"

#include "TQtMediaPlayer.h"
#include "TQtTimeSources.h"
#include "uCommandGuard.h"
#include "uMusicFolder.h"

void TfrmMainArcheryTimer::CreateMusicPlayer()
{
    MpMusicPlayer = fDeps.MusicMediaPlayer ? std::move(fDeps.MusicMediaPlayer) : std::make_unique<TQtMediaPlayer>();
    TmrMusic = fDeps.MusicTimer ? std::move(fDeps.MusicTimer) : std::make_unique<TQtPeriodicTimer>();
    fMp3Player = std::make_unique<TMP3Player>(*MpMusicPlayer, fMusicList, *TmrMusic);
    // Failures found by the music's timer or reported by the media player come from the event
    // loop: shown like a command's error, never thrown through Qt.
    fMp3Player->SetOnError([this](const QString &aText) { ShowApplicationError(aText, *fMessageBox, this); });
}

void TfrmMainArcheryTimer::CreateAdvertFrame()
{
    // Not on the screen yet: the first advert shown makes the time area its parent.
    frmCommercial = std::make_unique<TfrmCommercial>();
    fAdvertSlideshow = std::make_unique<TAdvertSlideshow>(*frmCommercial, *rectTime, fCommercialList,
                                                          fCurrentCommercial, *fSetupObject);
    fAdvertSlideshow->SetOnLoadError([this](const QString &aText) { ShowApplicationError(aText, *fMessageBox, this); });
}

// Frees the music player and the advert frame; runs after the clock has been freed.
void TfrmMainArcheryTimer::DestroyMedia()
{
    // The media player is not stopped: it goes with the window.
    fMp3Player.reset();
    fAdvertSlideshow.reset();
    frmCommercial.reset();
}

void TfrmMainArcheryTimer::LoadMusicFolder(const QString &aFolder)
{
    // A folder that does not exist leaves the previous list in force.
    ReadMusicFolder(aFolder, fMusicList);
}

void TfrmMainArcheryTimer::acStart_stop_musicExecute()
{
    if (fMp3Player->State() == TMediaState::Playing)
        fMp3Player->Stop();
    else
        fMp3Player->Play();
}

void TfrmMainArcheryTimer::LoadAdvertFolder(const QString &aFolder)
{
    fAdvertSlideshow->LoadAdvertFolder(aFolder);
}

void TfrmMainArcheryTimer::ShowNextAdvert()
{
    fAdvertSlideshow->ShowNextAdvert();
}

void TfrmMainArcheryTimer::HideAdvert()
{
    fAdvertSlideshow->HideAdvert();
}
