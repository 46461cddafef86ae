// Program entry: the application with its error handler, the main window, the event loop.
#include "TNocklineApplication.h"
#include "uMain.h"
#include "uTetheringManager.h"

#include <cstdio>

int main(int argc, char *argv[])
{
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
    // The about window (issue 10) is created here, hidden, after the main window.

    QObject::connect(&frmMainArcheryTimer, &TfrmMainArcheryTimer::Closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    frmMainArcheryTimer.show();
    return app.exec();
}
