// Background music and the advert slideshow of the main window.
#include "mainwindow.h"

#include "commandguard.h"
#include "musicfolder.h"
#include "qtmediaplayer.h"
#include "qttimesources.h"

void MainWindow::createMusicPlayer()
{
    m_musicMediaPlayer =
        m_deps.musicMediaPlayer ? std::move(m_deps.musicMediaPlayer) : std::make_unique<QtMediaPlayer>();
    m_musicTimer = m_deps.musicTimer ? std::move(m_deps.musicTimer) : std::make_unique<QtPeriodicTimer>();
    m_musicPlayer = std::make_unique<MusicPlayer>(*m_musicMediaPlayer, m_musicList, *m_musicTimer);
    // Failures found by the music's timer or reported by the media player come from the event
    // loop: shown like a command's error, never thrown through Qt.
    m_musicPlayer->setOnError([this](const QString &text) { showApplicationError(text, *m_messageBox, this); });
}

void MainWindow::createAdvertFrame()
{
    // Not on the screen yet: a hidden window of its own, under this one, until the first
    // advert shown makes the time area its parent.
    m_advertWindow = new AdvertWindow(this);
    m_advertWindow->setWindowFlag(Qt::Window);
    m_advertSlideshow = std::make_unique<AdvertSlideshow>(*m_advertWindow, *m_timeArea, m_commercialList,
                                                          m_currentCommercial, *m_settings);
    m_advertSlideshow->setOnLoadError([this](const QString &text) { showApplicationError(text, *m_messageBox, this); });
}

// Frees the music player and the advert slideshow; runs after the clock has been freed. The
// advert frame goes with its parent.
void MainWindow::destroyMedia()
{
    // The media player is not stopped: it goes with the window.
    m_musicPlayer.reset();
    m_advertSlideshow.reset();
}

void MainWindow::loadMusicFolder(const QString &folder)
{
    // A folder that does not exist leaves the previous list in force.
    readMusicFolder(folder, m_musicList);
}

void MainWindow::startOrStopMusic()
{
    if (m_musicPlayer->state() == MediaState::Playing)
        m_musicPlayer->stop();
    else
        m_musicPlayer->play();
}

void MainWindow::loadAdvertFolder(const QString &folder)
{
    m_advertSlideshow->loadAdvertFolder(folder);
}

void MainWindow::showNextAdvert()
{
    m_advertSlideshow->showNextAdvert();
}

void MainWindow::hideAdvert()
{
    m_advertSlideshow->hideAdvert();
}
