// The advert slideshow in the main window's time area.
#include "mainwindow.h"

#include "commandguard.h"

void MainWindow::createAdvertFrame()
{
    // Not on the screen yet: a hidden window of its own, under this one, until the first
    // advert shown makes the time area its parent.
    m_advertWindow = new AdvertWindow(this);
    m_advertWindow->setWindowFlag(Qt::Window);
    m_advertSlideshow = std::make_unique<AdvertSlideshow>(*m_advertWindow, *m_timeArea, m_commercialList,
                                                          m_currentCommercial, m_settings);
    m_advertSlideshow->setOnLoadError([this](const QString &text) { showApplicationError(text, *m_messageBox, this); });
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
