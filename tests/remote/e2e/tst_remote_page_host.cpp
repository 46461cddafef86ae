// The real main window, as the program builds it, for the browser tests: it listens on
// loopback only and prints what a person at the clock would read off the screen: the page's
// address, this run's random password, and the link behind the QR code of the remote-control
// window.
#include "ISignalPlayer.h"
#include "TNocklineApplication.h"
#include "uDescribeRemote.h"
#include "uMain.h"
#include "uSetupClass.h"
#include "uTetheringManager.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    TNocklineApplication app(argc, argv);
    TRemoteOptions options;
    options.Address = QHostAddress::LocalHost;
    options.Port = 0;
    TTetheringManager::SetDefaultOptions(options);

    TMainWindowDeps deps;
    deps.ProgramFolder = QStringLiteral(NOCKLINE_PROGRAM_DIR "/");
    TfrmMainArcheryTimer window(std::move(deps));
    const auto *remote = window.findChild<TTetheringManager *>(QStringLiteral("TetheringManager1"));
    if (!remote || !remote->IsListening()) {
        std::printf("Remote control not available\n");
        return 1;
    }
    std::printf("Remote control page: %s\n", qPrintable(remote->PageAddresses().value(0)));
    std::printf("Password: %s\n", qPrintable(window.SetupObject().Password()));
    // The remote-control window, as the operator opens it from Setup; not shown.
    const TfrmDescribeRemote description(&window);
    std::printf("Pairing link: %s\n", qPrintable(description.PairingLink()));
    std::fflush(stdout);

    QObject::connect(&window, &TfrmMainArcheryTimer::Closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.show();
    return app.exec();
}
