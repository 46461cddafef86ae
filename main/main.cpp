// Program entry: the application with its error handler, the main window, the event loop.
#include "nocklineapplication.h"
#include "aboutdialog.h"
#include "mainwindow.h"
#include "remoteserver.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    // Qt 6.4's FFmpeg media back end crashes on a machine without an audio device; the music
    // is tested on GStreamer, which plays MP3s everywhere. An explicit choice is respected.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    NocklineApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/pictures/nockline.svg")));

    MainWindow window;
    // Where the judges' phones open the remote control.
    if (const RemoteServer *remote = window.remoteServer()) {
        for (const QString &address : remote->pageAddresses())
            std::printf("Remote control page: %s\n", qPrintable(address));
        if (!remote->isListening())
            std::printf("Remote control not available: %s\n", qPrintable(remote->listenError()));
        std::fflush(stdout);
    }
    // Created hidden after the main window, destroyed before it; "About" shows it.
    AboutDialog aboutDialog(&window);

    QObject::connect(&window, &MainWindow::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return app.exec();
}
