// The command line: a settings file to open, help and version, and mistakes that stop the
// program before any window opens.
#include "commandline.h"
#include "nocklineapplication.h"

#include <QtTest>

Q_DECLARE_METATYPE(CommandLine::Request)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void requests_data();
    void requests();
    void helpNamesTheFileArgument();
    void textOnlyAnsweredWithoutAScreen_data();
    void textOnlyAnsweredWithoutAScreen();
};

void TestCommandLine::initTestCase()
{
    NocklineApplication::setIdentity();
}

void TestCommandLine::requests_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Request>("request");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("textHas");

    using R = CommandLine::Request;
    QTest::newRow("nothing: start as always") << QStringList{} << R::Run << QString() << QString();
    QTest::newRow("a settings file") << QStringList{QStringLiteral("club.nclk")} << R::Run
                                     << QStringLiteral("club.nclk") << QString();
    QTest::newRow("a file with spaces") << QStringList{QStringLiteral("/home/a b/Indoor 18m.nclk")} << R::Run
                                        << QStringLiteral("/home/a b/Indoor 18m.nclk") << QString();
    QTest::newRow("a file named like an option after --") << QStringList{QStringLiteral("--"), QStringLiteral("--help")}
                                                          << R::Run << QStringLiteral("--help") << QString();
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << R::ShowHelp << QString()
                            << QStringLiteral("Usage:");
    QTest::newRow("-h with a file") << QStringList{QStringLiteral("a.nclk"), QStringLiteral("-h")} << R::ShowHelp
                                    << QString() << QStringLiteral("--version");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << R::ShowVersion << QString()
                               << QStringLiteral("Nockline " NOCKLINE_VERSION_STRING "\n");
    QTest::newRow("version wins over an unknown option")
        << QStringList{QStringLiteral("--bogus"), QStringLiteral("-v")} << R::ShowVersion << QString()
        << QStringLiteral("Nockline " NOCKLINE_VERSION_STRING "\n");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--fullscreen")} << R::Error << QString()
                                    << QStringLiteral("Unknown option 'fullscreen'");
    QTest::newRow("two files") << QStringList{QStringLiteral("a.nclk"), QStringLiteral("b.nclk")} << R::Error
                               << QString() << QStringLiteral("Only one settings file can be opened; 2 were given.");
}

void TestCommandLine::requests()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Request, request);
    QFETCH(QString, file);
    QFETCH(QString, textHas);

    const CommandLine commandLine(QStringList{QStringLiteral("/usr/bin/nockline")} + arguments);
    QCOMPARE(commandLine.request(), request);
    QCOMPARE(commandLine.settingsFile(), file);
    QVERIFY2(commandLine.text().contains(textHas), qPrintable(commandLine.text()));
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

void TestCommandLine::textOnlyAnsweredWithoutAScreen_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<bool>("textOnly");
    QTest::newRow("none") << QByteArrayList{} << false;
    QTest::newRow("file") << QByteArrayList{"club.nclk"} << false;
    QTest::newRow("--help") << QByteArrayList{"--help"} << true;
    QTest::newRow("-v after a file") << QByteArrayList{"club.nclk", "-v"} << true;
    QTest::newRow("Qt option and --version") << QByteArrayList{"-platform", "offscreen", "--version"} << true;
    QTest::newRow("--help as a file name") << QByteArrayList{"--", "--help"} << false;
    QTest::newRow("prefix is not an option") << QByteArrayList{"--helpful"} << false;
}

void TestCommandLine::textOnlyAnsweredWithoutAScreen()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, textOnly);
    std::vector<const char *> argv{"nockline"};
    for (const QByteArray &argument : arguments)
        argv.push_back(argument.constData());
    QCOMPARE(CommandLine::asksForTextOnly(static_cast<int>(argv.size()), argv.data()), textOnly);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
