#pragma once
// The one exception type of the program: carries the text the operator sees.
// Commands, timer ticks and reactions throw it; the application's error handler shows it.

#include <QByteArray>
#include <QString>
#include <exception>

class EArcheryError : public std::exception {
public:
    explicit EArcheryError(QString aMessage)
        : fMessage(std::move(aMessage)), fUtf8(fMessage.toUtf8()) {}

    const QString &Message() const noexcept { return fMessage; }
    const char *what() const noexcept override { return fUtf8.constData(); }

private:
    QString fMessage;
    QByteArray fUtf8;
};
