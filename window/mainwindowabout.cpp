// The about command.
#include "aboutdialog.h"
#include "mainwindow.h"

void MainWindow::openAbout()
{
    AboutDialog::showAboutBox();
}
