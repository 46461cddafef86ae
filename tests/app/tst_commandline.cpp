// The command line: a settings file to open, help and version, and mistakes that stop the
// program before any window opens.
#include "commandline.h"
#include "nocklineapplication.h"

#include <QProcess>
#include <QtTest>

using namespace Qt::StringLiterals;

// Feeds argument lists to CommandLine within this process and checks the request, file, text and
// exit code it gives, then runs the built program to check what a real process prints and returns.
// Most tests are tables: a _data method names the columns and adds rows, and the test of the same
// name runs once per row and fetches its values by column name. The request enum is made a
// metatype because QTest columns and QFETCH need one. QTEST_GUILESS_MAIN gives the tests a
// QCoreApplication, so no screen is needed here.
Q_DECLARE_METATYPE(CommandLine::Request)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void requests_data();
    void requests();
    void helpNamesTheFileArgument();
    void qtOptionsAreLeftToQt_data();
    void qtOptionsAreLeftToQt();
    void mistakesAnsweredWithoutAScreen_data();
    void mistakesAnsweredWithoutAScreen();
};

void TestCommandLine::initTestCase()
{
    // Qt Test calls this once before the first test, so each CommandLine built in this process
    // finds the identity already set.
    NocklineApplication::setIdentity();
}

void TestCommandLine::requests_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Request>("request");
    QTest::addColumn<QString>("file");
    // A fragment looked for in the text. An empty one matches anything, so rows that leave it
    // empty say nothing about the text.
    QTest::addColumn<QString>("textHas");

    using R = CommandLine::Request;
    QTest::newRow("nothing: start as always") << QStringList{} << R::Run << QString() << QString();
    QTest::newRow("a settings file") << QStringList{QStringLiteral("club.nclk")} << R::Run
                                     << QStringLiteral("club.nclk") << QString();
    QTest::newRow("a file with spaces") << QStringList{QStringLiteral("/home/a b/Indoor 18m.nclk")} << R::Run
                                        << QStringLiteral("/home/a b/Indoor 18m.nclk") << QString();
    // After "--" even "--help" is a plain file name, so the request stays Run.
    QTest::newRow("a file named like an option after --") << QStringList{QStringLiteral("--"), QStringLiteral("--help")}
                                                          << R::Run << QStringLiteral("--help") << QString();
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << R::ShowHelp << QString()
                            << QStringLiteral("Usage:");
    // Help wins over a file given before it, and the file is dropped. Finding "--version" shows
    // that the help lists the other options too.
    QTest::newRow("-h with a file") << QStringList{QStringLiteral("a.nclk"), QStringLiteral("-h")} << R::ShowHelp
                                    << QString() << QStringLiteral("--version");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << R::ShowVersion << QString()
                               << QStringLiteral("Nockline " NOCKLINE_VERSION_STRING "\n");
    // The unknown option comes first, yet the version is still shown: the order of the arguments
    // does not decide it.
    QTest::newRow("version wins over an unknown option")
        << QStringList{QStringLiteral("--bogus"), QStringLiteral("-v")} << R::ShowVersion << QString()
        << QStringLiteral("Nockline " NOCKLINE_VERSION_STRING "\n");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--fullscreen")} << R::Error << QString()
                                    << QStringLiteral("Unknown option 'fullscreen'");
    // Neither file is kept: settingsFile() must be empty when the request is an error.
    QTest::newRow("two files") << QStringList{QStringLiteral("a.nclk"), QStringLiteral("b.nclk")} << R::Error
                               << QString() << QStringLiteral("Only one settings file can be opened; 2 were given.");
}

void TestCommandLine::requests()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Request, request);
    QFETCH(QString, file);
    QFETCH(QString, textHas);

    // The list starts with the program's own path, as argv does; without it a row's first argument
    // would stand in that place.
    const CommandLine commandLine(QStringList{QStringLiteral("/usr/bin/nockline")} + arguments);
    QCOMPARE(commandLine.request(), request);
    QCOMPARE(commandLine.settingsFile(), file);
    QVERIFY2(commandLine.text().contains(textHas), qPrintable(commandLine.text()));
    // Help and version count as success, so Error is the one request that gives 1.
    QCOMPARE(commandLine.exitCode(), request == CommandLine::Request::Error ? 1 : 0);
    if (request == CommandLine::Request::Error)
        QVERIFY(commandLine.text().contains(QStringLiteral("Try 'nockline --help'")));
}

void TestCommandLine::helpNamesTheFileArgument()
{
    const CommandLine commandLine({QStringLiteral("nockline"), QStringLiteral("--help")});
    QVERIFY(commandLine.text().contains(QStringLiteral("[file]")));
    QVERIFY(commandLine.text().contains(QStringLiteral("*.nclk")));
}

void TestCommandLine::qtOptionsAreLeftToQt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("none") << QStringList{} << QStringList{};
    QTest::newRow("a file") << QStringList{u"club.nclk"_s} << QStringList{u"club.nclk"_s};
    // This option takes the next argument as its value, so both go and "--version" stays.
    QTest::newRow("-platform and its value")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"--version"_s} << QStringList{u"--version"_s};
    // With "=" the value is part of the same argument, and -reverse has none, so "a.nclk" must not
    // be swallowed as a value.
    QTest::newRow("--style=, -reverse, a file")
        << QStringList{u"--style=Fusion"_s, u"-reverse"_s, u"a.nclk"_s} << QStringList{u"a.nclk"_s};
    // An unknown option has to survive the filter, or it could not be reported as a mistake later.
    QTest::newRow("our own mistakes stay")
        << QStringList{u"-display"_s, u":1"_s, u"--bogus"_s} << QStringList{u"--bogus"_s};
    // The "--" itself is kept as well, so that a later parse still reads "-platform" and "x" as
    // plain arguments.
    QTest::newRow("after --, nothing is an option")
        << QStringList{u"--"_s, u"-platform"_s, u"x"_s} << QStringList{u"--"_s, u"-platform"_s, u"x"_s};
    // Option names are matched whole: "--platforms" only begins like Qt's "platform".
    QTest::newRow("a prefix of a Qt option is ours") << QStringList{u"--platforms"_s} << QStringList{u"--platforms"_s};
}

void TestCommandLine::qtOptionsAreLeftToQt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, kept);
    const QStringList program{u"/usr/bin/nockline"_s};
    QCOMPARE(CommandLine::withoutQtOptions(program + arguments), program + kept);
}

// The built program, with no screen at all: a mistake on its command line is answered with
// the usage on stderr and exit code 1, not with Qt's abort for a missing display.
void TestCommandLine::mistakesAnsweredWithoutAScreen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");
    QTest::newRow("--bogus") << QStringList{u"--bogus"_s} << 1 << QString() << u"Unknown option 'bogus'"_s;
    QTest::newRow("two files") << QStringList{u"a.nclk"_s, u"b.nclk"_s} << 1 << QString()
                               << u"Only one settings file can be opened"_s;
    QTest::newRow("a Qt option before the mistake")
        << QStringList{u"-platform"_s, u"xcb"_s, u"--bogus"_s} << 1 << QString() << u"Try 'nockline --help'"_s;
    // The version goes to stdout with code 0, whereas the mistakes above answer on stderr with 1.
    QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << u"Nockline " NOCKLINE_VERSION_STRING ""_s
                               << QString();
}

void TestCommandLine::mistakesAnsweredWithoutAScreen()
{
    QFETCH(QStringList, arguments);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Taken out so that on a desktop the child cannot reach the display of the session that runs
    // the tests.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s); // which needs a display there is not
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NOCKLINE_PROGRAM), arguments);
    // Also false when the program could not be started at all, so a wrong path fails here and not
    // at the exit code.
    QVERIFY(program.waitForFinished(30'000));
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    // Tells a real exit code from a crash: an abort for lack of a display would show as CrashExit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QTEST(program.exitCode(), "exitCode");
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);
    QVERIFY2(out.contains(stdoutHas), qPrintable(out));
    QVERIFY2(err.contains(stderrHas), qPrintable(err));
    // contains() passes for an empty fragment, so rows that expect nothing on stdout need this
    // exact comparison.
    if (stdoutHas.isEmpty())
        QCOMPARE(out, QString());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
