// Program entry: the application with its error handler, the main window, the event loop.
#include "TNocklineApplication.h"
#include "uFrmAbout.h"
#include "uMain.h"
#include "uTetheringManager.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    // Qt 6.4's FFmpeg media back end crashes on a machine without an audio device; the music
    // is tested on GStreamer, which plays MP3s everywhere. An explicit choice is respected.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    TNocklineApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/pictures/nockline.svg")));

    TfrmMainArcheryTimer frmMainArcheryTimer;
    // Where the judges' phones open the remote control.
    if (const auto *remote = frmMainArcheryTimer.findChild<TTetheringManager *>(QStringLiteral("TetheringManager1"))) {
        for (const QString &address : remote->PageAddresses())
            std::printf("Remote control page: %s\n", qPrintable(address));
        if (!remote->IsListening())
            std::printf("Remote control not available: %s\n", qPrintable(remote->ListenError()));
        std::fflush(stdout);
    }
    // Created hidden after the main window, destroyed before it; "About" shows it.
    TfrmAbout frmAbout(&frmMainArcheryTimer);

    QObject::connect(&frmMainArcheryTimer, &TfrmMainArcheryTimer::Closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    frmMainArcheryTimer.show();
    return app.exec();
}
