#pragma once
// What every fuzz target of the network front stops on besides crashes and sanitizer
// reports: a promise of the code under test that does not hold.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void broken(const char *what)
{
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

inline void expect(bool promise, const char *what)
{
    if (!promise)
        broken(what);
}

// Every answer the clock sends is one JSON object with a type.
inline QJsonObject expectAnswer(const QByteArray &frame)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(frame, &error);
    expect(error.error == QJsonParseError::NoError && document.isObject(), "an answer is a JSON object");
    const QJsonObject object = document.object();
    expect(!object.value(QStringLiteral("type")).toString().isEmpty(), "an answer has a type");
    return object;
}
