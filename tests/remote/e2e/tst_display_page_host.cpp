// The real main window for the follower display's browser test: it serves on loopback on a
// port of its own that stays the same across a switch off and on, prints the follower page's
// address and every change of the seconds on the window with the service's monotonic time,
// and takes commands on its standard input, one a line:
//   start   the Start button (a short round: 3 s preparation, 8 s shooting, closing at 4 s;
//           in a final it begins the end or passes the turn)
//   stop    the judge's Stop
//   final   a settings file of alternate shooting opened: KIM and SMITH, 6 s per arrow, 2
//           arrows each, 2 s walk-up; from then on every change of the two clocks is printed
//           as "alt <left> <right> <left colour> <right colour> <time>"
//   off/on  the remote control's service switched off (every socket closed) and on again
//   quit
#include "clockcontrol.h"
#include "clockfacepublisher.h"
#include "clockprogram.h"
#include "clocksettings.h"
#include "mainwindow.h"
#include "nocklineapplication.h"
#include "remoteserver.h"
#include "signalplayer.h"

#include <QAction>
#include <QColor>
#include <QFile>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    NocklineApplication app(argc, argv);
    quint16 port = 0;
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return 1;
        port = probe.serverPort();
    }
    RemoteOptions options;
    options.address = QHostAddress::LocalHost;
    options.port = port;
    options.portCount = 1;
    RemoteServer::setDefaultOptions(options);

    ProgramDeps deps;
    deps.programFolder = QStringLiteral(NOCKLINE_PROGRAM_DIR "/");
    ClockProgram program(std::move(deps));
    MainWindow &window = program.window();
    ClockSettings &settings = program.settings();
    settings.setRedPrepareTime(3);
    settings.setTotalShootingTime(8);
    settings.setYellowShootingTime(4);
    settings.setNumberOfWaves(1);
    program.applySettingsToClock();
    program.control().facePublisher().applySettings(true, false);
    RemoteServer *remote = program.remoteServer();
    if (!remote || !remote->isListening()) {
        std::printf("Remote control not available\n");
        return 1;
    }
    std::printf("Display page: %s\n", qPrintable(remote->displayAddress()));
    std::fflush(stdout);

    int shown = -1;
    QByteArray shownSides;
    QObject::connect(&program.control().facePublisher(), &ClockFacePublisher::faceChanged, [&](const ClockFace &face) {
        if (face.mode == FaceMode::Alternating) {
            const QByteArray sides = QByteArray::number(face.left.time) + ' ' + QByteArray::number(face.right.time) +
                                     ' ' + QColor::fromRgba(face.left.colour).name().toLatin1() + ' ' +
                                     QColor::fromRgba(face.right.colour).name().toLatin1();
            if (sides == shownSides)
                return;
            shownSides = sides;
            std::printf("alt %s %lld\n", sides.constData(), static_cast<long long>(remote->monotonicMs()));
            std::fflush(stdout);
            return;
        }
        const int value = face.digitsVisible ? face.time : -1;
        if (value == shown)
            return;
        shown = value;
        std::printf("tick %d %lld %s\n", value, static_cast<long long>(remote->monotonicMs()),
                    face.period == ClockState::Stopped ? "stopped" : "running");
        std::fflush(stdout);
    });

    QTemporaryDir folder;
    const auto openFinal = [&] {
        const QString name = folder.filePath(QStringLiteral("final.nclk"));
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write("[Alternating]\r\nEnable=1\r\nLeftName=KIM\r\nRightName=SMITH\r\nTiming=Individual\r\n"
                   "TimePerArrow=6\r\nArrowsPerSide=2\r\nWalkUpTime=2\r\n");
        file.close();
        program.openSettingsFile(name);
    };

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            app.quit();
            return;
        }
        pending.append(buffer, n);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (line == "start")
                window.findAction(QStringLiteral("startAction"))->trigger();
            else if (line == "stop")
                window.findAction(QStringLiteral("judgeStopAction"))->trigger();
            else if (line == "final")
                openFinal();
            else if (line == "off")
                remote->setEnabled(false);
            else if (line == "on")
                remote->setEnabled(true);
            else if (line == "quit")
                app.quit();
            std::printf("done %s listening=%d\n", line.constData(), remote->isListening() ? 1 : 0);
            std::fflush(stdout);
        }
    });

    window.show();
    return app.exec();
}
