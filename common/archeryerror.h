#pragma once
// The one exception type of the program: carries the text the operator sees.
// Commands, timer ticks and reactions throw it; the application's error handler shows it.

#include <QByteArray>
#include <QString>
#include <exception>

class ArcheryError : public std::exception {
public:
    explicit ArcheryError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
