// Background music and the advert slideshow of the main window. The music player comes
// with issue 7 and the advert frame with issue 8; until then these do nothing.
#include "uMain.h"

void TfrmMainArcheryTimer::CreateMusicPlayer() {}

void TfrmMainArcheryTimer::CreateAdvertFrame() {}

// Frees the music player and the advert frame; runs after the clock has been freed.
void TfrmMainArcheryTimer::DestroyMedia() {}

void TfrmMainArcheryTimer::LoadMusicFolder(const QString &aFolder)
{
    Q_UNUSED(aFolder);
}

void TfrmMainArcheryTimer::acStart_stop_musicExecute() {}

void TfrmMainArcheryTimer::LoadAdvertFolder(const QString &aFolder)
{
    Q_UNUSED(aFolder);
}

void TfrmMainArcheryTimer::ShowNextAdvert() {}

void TfrmMainArcheryTimer::HideAdvert() {}
