/*
 * Loads the four signal sounds on a worker thread and hands the outcomes over once. The
 * constructor starts the thread, which alone writes the results until take() or the destructor
 * joins it. Players wrapped by takingFirst() run a callback before each load or play, so that the
 * caller can take the sounds over there first.
 */
#include "signalsoundloader.h"

#include <QFileInfo>

#include <functional>

namespace {

class TakingFirstPlayer final : public SignalPlayer {
public:
    TakingFirstPlayer(std::unique_ptr<SignalPlayer> player, std::function<void()> takeSounds)
        : m_player(std::move(player)), m_takeSounds(std::move(takeSounds))
    {
    }
    bool load(const QString &fileName) override
    {
        m_takeSounds();
        return m_player->load(fileName);
    }
    void play() override
    {
        m_takeSounds();
        m_player->play();
    }

private:
    std::unique_ptr<SignalPlayer> m_player;
    std::function<void()> m_takeSounds;
};

} // namespace

SignalSoundLoader::SignalSoundLoader(const std::array<SignalPlayer *, 4> &players,
                                     const std::array<QString, 4> &fileNames, const QString &programFolder,
                                     const QString &dataFolder)
{
    // Started in the body because m_results is declared after m_thread: a thread started from the
    // initialiser list could write to it before it is constructed.
    m_thread = std::thread([this, players, fileNames, programFolder, dataFolder] {
        for (std::size_t i = 0; i < players.size(); ++i) {
            Result &result = m_results[i];
            result.path = programFolder + fileNames[i];
            result.found = result.path;
            // An installed program keeps its sounds in the shared data folder, not beside itself.
            if (!QFileInfo(result.found).isFile() && !dataFolder.isEmpty() &&
                QFileInfo(dataFolder + fileNames[i]).isFile())
                result.found = dataFolder + fileNames[i];
            // outcome begins as Loaded, so only a failure sets it.
            if (!QFileInfo(result.found).isFile())
                result.outcome = Result::Outcome::Missing;
            else if (!players[i]->load(result.found))
                result.outcome = Result::Outcome::Unplayable;
        }
    });
}

SignalSoundLoader::~SignalSoundLoader()
{
    // Destroying a joinable std::thread terminates the program; after take() there is nothing left
    // to join.
    if (m_thread.joinable())
        m_thread.join();
}

std::optional<SignalSoundLoader::Results> SignalSoundLoader::take()
{
    // The wrapped players may ask before every play, and a second join() would throw.
    if (m_taken)
        return std::nullopt;
    m_taken = true;
    // The join is what makes the players' state, written on the thread, theirs again here.
    m_thread.join();
    return m_results;
}

std::unique_ptr<SignalPlayer> SignalSoundLoader::takingFirst(std::unique_ptr<SignalPlayer> player,
                                                             std::function<void()> takeSounds)
{
    return std::make_unique<TakingFirstPlayer>(std::move(player), std::move(takeSounds));
}
