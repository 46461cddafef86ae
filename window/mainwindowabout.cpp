// The about command.
#include "aboutdialog.h"
#include "mainwindow.h"

void MainWindow::openAbout()
{
    // Made when first asked for, not at start-up: the clock's first face does not wait for it.
    if (!AboutDialog::instance())
        m_about = std::make_unique<AboutDialog>(this);
    AboutDialog::showAboutBox();
}
