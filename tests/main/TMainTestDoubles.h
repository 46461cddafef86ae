#pragma once
// Test doubles of the main window's platform pieces: signal players that write which
// signal sounded into a shared log, and a message box that keeps what it was told.

#include "IMessageBox.h"
#include "ISignalPlayer.h"

#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

using TSignalLog = std::vector<int>;

namespace QTest {
// Failures print the signals that sounded, e.g. "2, 1, 2, 1, 3".
template <> inline char *toString(const TSignalLog &aLog)
{
    QStringList items;
    for (int signal : aLog)
        items << QString::number(signal);
    return qstrdup(items.join(QStringLiteral(", ")).toUtf8().constData());
}
} // namespace QTest

class TRecordingSignalPlayer final : public ISignalPlayer {
public:
    TRecordingSignalPlayer(int aSignal, std::shared_ptr<TSignalLog> aLog, bool aLoadSucceeds = true)
        : fSignal(aSignal), fLog(std::move(aLog)), fLoadSucceeds(aLoadSucceeds)
    {
    }

    bool Load(const QString &aFileName) override
    {
        fLoadedFile = aFileName;
        fLoaded = fLoadSucceeds;
        return fLoaded;
    }
    void Play() override
    {
        // As the real player: nothing sounds without a sound.
        if (fLoaded)
            fLog->push_back(fSignal);
    }

    QString fLoadedFile;

private:
    int fSignal;
    std::shared_ptr<TSignalLog> fLog;
    bool fLoadSucceeds;
    bool fLoaded = false;
};

class TRecordingMessageBox final : public IMessageBox {
public:
    void ShowInformation(QWidget *, const QString &aText) override { fInformation << aText; }
    void ShowError(QWidget *, const QString &aText) override { fErrors << aText; }
    void ShowNotice(QWidget *, const QString &aText) override { fNotices << aText; }

    QStringList fInformation;
    QStringList fErrors;
    QStringList fNotices;
};
