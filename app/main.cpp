// Program entry: the command line, the application with its error handler, the main window,
// the event loop.
#include "clockprogram.h"
#include "commandline.h"
#include "mainwindow.h"
#include "nocklineapplication.h"
#include "remoteserver.h"
#include "singleinstance.h"
#include "translations.h"

#include <QDir>

#include <cstdio>

namespace {

// The file named on the command line, whole: a clock started elsewhere opens it too.
QString absoluteSettingsFile(const CommandLine &commandLine)
{
    return commandLine.settingsFile().isEmpty() ? QString()
                                                : QDir::current().absoluteFilePath(commandLine.settingsFile());
}

// The command line is read before anything needs a screen, with a plain core application:
// help, the version and mistakes are answered over ssh or on a machine without one. A clock
// already running in this session is handed the file instead of starting a second one.
// -1: this start is the clock.
int answerWithoutScreen(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    NocklineApplication::setIdentity();
    Translations::apply(QString());
    const CommandLine commandLine(CommandLine::withoutQtOptions(app.arguments()));
    if (commandLine.request() != CommandLine::Request::Run) {
        const QByteArray text = commandLine.text().toLocal8Bit();
        std::fputs(text.constData(), commandLine.exitCode() == 0 ? stdout : stderr);
        return commandLine.exitCode();
    }
    switch (SingleInstance(SingleInstance::defaultServerName()).handToRunning(absoluteSettingsFile(commandLine))) {
    case SingleInstance::Handed::NoneRunning:
        return -1;
    case SingleInstance::Handed::Taken:
        return 0;
    case SingleInstance::Handed::NoAnswer:
        break;
    }
    std::fputs(qPrintable(CommandLine::tr("Nockline is running already, but did not answer. Close it before "
                                          "starting it again.") +
                          u'\n'),
               stderr);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const int exitCode = answerWithoutScreen(argc, argv); exitCode >= 0)
        return exitCode;
    // Qt 6.4's FFmpeg media back end crashes on a machine without an audio device; the music
    // is tested on GStreamer, which plays MP3s everywhere. An explicit choice is respected.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    NocklineApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/pictures/nockline.svg")));
    // The system's language until a settings file chooses one.
    Translations::apply(QString());
    const CommandLine commandLine(app.arguments());
    // Taken before the window is built: a start a moment later hands its file over and waits
    // for the event loop here to take it.
    SingleInstance instance(SingleInstance::defaultServerName());
    if (!instance.listen() &&
        instance.handToRunning(absoluteSettingsFile(commandLine)) == SingleInstance::Handed::Taken)
        return 0;

    ProgramDeps deps = ClockProgram::productionDeps();
    deps.settingsFileAtStart = commandLine.settingsFile();
    ClockProgram program(std::move(deps));
    MainWindow &window = program.window();
    // Where the judges' phones open the remote control.
    if (const RemoteServer *remote = program.remoteServer()) {
        for (const QString &address : remote->pageAddresses())
            std::printf("Remote control page: %s\n", qPrintable(address));
        if (!remote->isListening())
            std::printf("Remote control not available: %s\n", qPrintable(remote->listenError()));
        std::fflush(stdout);
    }
    QObject::connect(&window, &MainWindow::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // A later start, or a settings file opened from the desktop: this clock comes to the front.
    QObject::connect(&instance, &SingleInstance::activated, &window, [&program](const QString &file) {
        program.window().comeToFront();
        if (!file.isEmpty())
            program.openSettingsFile(file);
    });
    window.show();
    // A file named on the command line (or opened from the desktop), or the round of a run
    // that ended unexpectedly: taken up before the event loop runs; an error shows in a box
    // that waits for nobody, on the defaults.
    program.takeUp(commandLine.settingsFile());
    return app.exec();
}
