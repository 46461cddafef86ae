#include "commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

const char *const textOnlyOptions[] = {"-h", "--help", "-?", "--help-all", "-v", "--version"};

} // namespace

CommandLine::CommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Shooting clock for target archery."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(tr("file"), tr("A settings file (*.nclk) to open and apply at start-up."),
                                 tr("[file]"));
    const bool parsed = parser.parse(arguments);

    // Help and version win over a mistake elsewhere on the line: they are what was asked for.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        m_request = Request::ShowHelp;
        m_text = parser.helpText();
        return;
    }
    if (parser.isSet(version)) {
        m_request = Request::ShowVersion;
        m_text = QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
        return;
    }
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("nockline"))).fileName();
    const QStringList files = parser.positionalArguments();
    QString error;
    if (!parsed)
        error = parser.errorText();
    else if (files.size() > 1)
        error = tr("Only one settings file can be opened; %1 were given.").arg(files.size());
    if (!error.isEmpty()) {
        m_request = Request::Error;
        m_text = program + QStringLiteral(": ") + error + u'\n' +
                 tr("Try '%1 --help' for more information.").arg(program) + u'\n';
        return;
    }
    m_settingsFile = files.value(0);
}

bool CommandLine::asksForTextOnly(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        // After "--" everything is a file name, even "--help".
        if (argument == "--")
            return false;
        for (const char *option : textOnlyOptions)
            if (argument == option)
                return true;
    }
    return false;
}
