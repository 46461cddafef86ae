#pragma once
// What the program is asked for on its command line: a settings file to open at start-up,
// or only its help or version text.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
public:
    enum class Request { Run, ShowHelp, ShowVersion, Error };

    // arguments as QCoreApplication::arguments() gives them: the program first, Qt's own
    // options (-platform, -style, ...) already taken out by the application.
    explicit CommandLine(const QStringList &arguments);

    Request request() const { return m_request; }
    // The settings file to open, empty when none was named (start with the defaults, read nothing).
    QString settingsFile() const { return m_settingsFile; }
    // The text to print for help, version or an error, ending in a line end.
    QString text() const { return m_text; }
    // What the process returns when it only prints: 0 for help and version, 1 for an error.
    int exitCode() const { return m_request == Request::Error ? 1 : 0; }

    // The arguments without the options Qt's application objects take for themselves
    // (-platform NAME, -style NAME, -reverse, ...), as a QApplication would leave them: the
    // command line can then be read before anything needs a screen, so help, the version and
    // mistakes are answered over ssh or on a machine without one.
    static QStringList withoutQtOptions(const QStringList &arguments);

private:
    Request m_request = Request::Run;
    QString m_settingsFile;
    QString m_text;
};
