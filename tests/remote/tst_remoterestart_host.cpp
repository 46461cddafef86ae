// The real program for the restart test, as main() builds it with the user's own folders (the
// test points them at folders of its own), listening on loopback only. It prints the page's
// port, the password and where the pairings are kept, then takes the operator's acts on its
// standard input, one a line, and answers each with "done": "open FILE" (a settings file, as
// opened from the desktop) and "disconnect" (Disconnect all phones). Once its window shows and
// it has taken up what the run before left (as main() does), it says what its face shows:
// "face PERIOD TIME EMERGENCY" (the period's number, the seconds, 1 when frozen). It ends when
// its input does, so it never outlives the test.
#include "clockcontrol.h"
#include "clockprogram.h"
#include "clocksettings.h"
#include "mainwindow.h"
#include "nocklineapplication.h"
#include "remotepairingstore.h"
#include "remoteserver.h"

#include <QSocketNotifier>

#include <cstdio>

#include <unistd.h>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    NocklineApplication app(argc, argv);
    RemoteOptions options;
    options.address = QHostAddress::LocalHost;
    options.port = 0;
    RemoteServer::setDefaultOptions(options);

    ProgramDeps deps = ClockProgram::productionDeps();
    deps.programFolder = QStringLiteral(NOCKLINE_PROGRAM_DIR "/");
    ClockProgram program(std::move(deps));
    MainWindow &window = program.window();
    RemoteServer *remote = program.remoteServer();
    if (!remote || !remote->isListening()) {
        std::printf("Remote control not available\n");
        return 1;
    }
    std::printf("port %u\npassword %s\nstore %s\nready\n", unsigned(remote->serverPort()),
                qPrintable(program.settings().password()), qPrintable(RemotePairingStore::defaultFile()));
    std::fflush(stdout);

    QByteArray pending;
    QSocketNotifier acts(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&acts, &QSocketNotifier::activated, &app, [&] {
        char buffer[512];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) { // the test has gone
            acts.setEnabled(false);
            app.quit();
            return;
        }
        pending.append(buffer, got);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (line.startsWith("open "))
                program.openSettingsFile(QString::fromLocal8Bit(line.mid(5)));
            else if (line == "disconnect")
                remote->revokeAll();
            std::printf("done %s\n", line.constData());
            std::fflush(stdout);
        }
    });
    window.show();
    program.takeUp(QString());
    const ClockFace &face = program.control().face();
    std::printf("face %d %d %d\n", int(face.period), face.time, face.emergencyStopped ? 1 : 0);
    std::fflush(stdout);
    return app.exec();
}
