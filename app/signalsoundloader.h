#pragma once
// The four signal sounds looked up and read into their players on a thread of their own while
// the window is being built, so that the first clock face waits for no file and no decoding.
// Every signal goes through a player that takes the sounds over first: the first Start after
// the window shows sounds as always. What could not be read is reported when they are taken.

#include "signalplayer.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class SignalSoundLoader {
public:
    // How each sound came out: the path it was looked for under (beside the program) and the
    // one it was found under (also the shared data folder of an installed program).
    struct Result {
        enum class Outcome { Loaded, Missing, Unplayable };
        Outcome outcome = Outcome::Loaded;
        QString path;
        QString found;
    };
    using Results = std::array<Result, 4>;

    // Starts reading signal i + 1's file of fileNames into players[i]; the players must outlive
    // the loader and are not touched from this thread until the sounds are taken over.
    SignalSoundLoader(const std::array<SignalPlayer *, 4> &players, const std::array<QString, 4> &fileNames,
                      const QString &programFolder, const QString &dataFolder);
    // Waits for the thread; results not taken are dropped.
    ~SignalSoundLoader();
    SignalSoundLoader(const SignalSoundLoader &) = delete;
    SignalSoundLoader &operator=(const SignalSoundLoader &) = delete;

    // Waits for the reading to end (long over by the time the window shows) and hands the
    // results over, the first time only; empty afterwards.
    std::optional<Results> take();
    bool isTaken() const { return m_taken; }

    // A player that takes the sounds over before it plays or loads anything; owns player.
    static std::unique_ptr<SignalPlayer> takingFirst(std::unique_ptr<SignalPlayer> player,
                                                     std::function<void()> takeSounds);

private:
    std::thread m_thread;
    Results m_results;
    bool m_taken = false;
};
