#ifndef ORVIK_CMEDIAMANAGER_H
#define ORVIK_CMEDIAMANAGER_H

#include "core/csingleton.h"
#include "mediaplayer/cmediaplayer.h"

#include <functional>

namespace Orvik {

// Owns the three players and keeps which one is active. Only the active player's signals reach
// the listeners, tagged with the active type, so pages need not know which player runs.
class CMediaManager : public CSingleton<CMediaManager>
{
    Q_OBJECT
    friend class CSingleton<CMediaManager>;

public:
    enum PlayerType { PLAYER_AUDIO = 0, PLAYER_VIDEO = 1, PLAYER_RADIO = 2 };
    Q_ENUM(PlayerType)

    // Makes the player of a type; tests install one before the manager is first used, so that
    // pages can be driven by fake players.
    using PlayerFactory = std::function<CMediaPlayer*(PlayerType)>;
    static void setPlayerFactory(const PlayerFactory& factory);

    CMediaPlayer* player(PlayerType type) const;
    CMediaPlayer* activePlayer() const;
    PlayerType activePlayerType() const;
    // The old player is reset and silenced, the new one reset and heard.
    CMediaPlayer* setActivePlayer(PlayerType type);

signals:
    void onActivePlayerChanged(Orvik::CMediaManager::PlayerType type);
    void onMediaChanged(Orvik::CMediaManager::PlayerType type, const QString& url);
    void onStateChanged(Orvik::CMediaManager::PlayerType type, Orvik::CMediaPlayer::State state,
                        Orvik::CMediaPlayer::StateFlag flag);
    void onMetadata(Orvik::CMediaManager::PlayerType type,
                    Orvik::CMediaMetadata::MetadataFlags metadataFlags);

protected:
    void destroySingleton() override;

private slots:
    void onMediaChanged(const QString& url);
    void onStateChanged(Orvik::CMediaPlayer::State state, Orvik::CMediaPlayer::StateFlag flag);
    void onMetadata(Orvik::CMediaMetadata::MetadataFlags metadataFlags);

private:
    CMediaManager();
    void connectPlayer(PlayerType type);
    void disconnectPlayer(PlayerType type);

    static constexpr int PLAYER_COUNT = 3;

    PlayerType m_activeType = PLAYER_AUDIO;
    CMediaPlayer* m_pPlayers[PLAYER_COUNT] = {};
};

} // namespace Orvik

#endif
