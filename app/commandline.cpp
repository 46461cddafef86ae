/*
 * Reads the command line in two steps that need no application object's screen. withoutQtOptions()
 * drops the toolkit's own options and their values, and the constructor parses a list from which
 * these are already gone, since its parser does not know them and would report them as errors. The
 * outcome is a request kind with either a settings file name or a text to print; nothing is
 * printed or opened here.
 */
#include "commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// QGuiApplication's and QApplication's own options, with one dash or two.
const char *const qtOptionsWithValue[] = {"platform",        "platformpluginpath", "platformtheme", "plugin",
                                          "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
                                          "display",         "geometry",           "style",         "stylesheet",
                                          "qmljsdebugger"};
// These take no value, so the argument after one of them is kept.
const char *const qtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// "-name" or "--name" (the part before any "="), or empty for anything else.
QString optionName(const QString &argument)
{
    if (!argument.startsWith(u'-') || argument == QLatin1String("-") || argument == QLatin1String("--"))
        return {};
    // Both "-style=fusion" and "--style=fusion" give "style".
    const QString bare = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    return bare.section(u'=', 0, 0);
}

} // namespace

QStringList CommandLine::withoutQtOptions(const QStringList &arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (i == 0) {
            kept << argument;
            continue;
        }
        // After "--" everything is a file name.
        if (argument == QLatin1String("--")) {
            // The "--" itself is kept too, so that the parser also takes what follows as file
            // names.
            kept << arguments.mid(i);
            break;
        }
        const QString name = optionName(argument);
        bool isQt = false;
        for (const char *flag : qtFlags)
            isQt = isQt || name == QLatin1String(flag);
        if (isQt)
            continue;
        for (const char *option : qtOptionsWithValue) {
            if (name != QLatin1String(option))
                continue;
            // For "-platform offscreen" the index moves on to "offscreen" here and the loop's own
            // step then passes it, so both are dropped. As the last argument, the option is
            // dropped alone.
            isQt = true;
            // The value follows unless it was given with "=".
            if (!argument.contains(u'=') && i + 1 < arguments.size())
                ++i;
            break;
        }
        if (!isQt)
            kept << argument;
    }
    return kept;
}

CommandLine::CommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Shooting clock for target archery."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(tr("file"), tr("A settings file (*.nclk) to open and apply at start-up."),
                                 tr("[file]"));
    // parse() only reports failure, where process() would print and end the program itself.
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
    // A parse error goes before the count of files, so one message is given at most.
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
    // With no file named, value(0) gives an empty string and the request stays Run.
    m_settingsFile = files.value(0);
}
