// The real main window, as the program builds it, for the browser tests: it listens on
// loopback only and prints what a person at the clock would read off the screen: the page's
// address, this run's random password, and the link behind the QR code of the remote-control
// window. A settings file named as its argument is opened first, as the program opens one.
#include "clockprogram.h"
#include "clocksettings.h"
#include "mainwindow.h"
#include "nocklineapplication.h"
#include "remotedescriptiondialog.h"
#include "remoteserver.h"
#include "signalplayer.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    NocklineApplication app(argc, argv);
    RemoteOptions options;
    options.address = QHostAddress::LocalHost;
    options.port = 0;
    RemoteServer::setDefaultOptions(options);

    ProgramDeps deps;
    deps.programFolder = QStringLiteral(NOCKLINE_PROGRAM_DIR "/");
    ClockProgram program(std::move(deps));
    MainWindow &window = program.window();
    if (const QString file = app.arguments().value(1); !file.isEmpty())
        program.openSettingsFile(file);
    RemoteServer *remote = program.remoteServer();
    if (!remote || !remote->isListening()) {
        std::printf("Remote control not available\n");
        return 1;
    }
    std::printf("Remote control page: %s\n", qPrintable(remote->pageAddresses().value(0)));
    std::printf("Password: %s\n", qPrintable(program.settings().password()));
    // The remote-control window, as the operator opens it from Setup; not shown.
    const RemoteDescriptionDialog description(remote, &window);
    std::printf("Pairing link: %s\n", qPrintable(description.pairingLink()));
    std::fflush(stdout);

    QObject::connect(&window, &MainWindow::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.show();
    return app.exec();
}
