/*
 * Makes one player of each type through a factory that can be replaced, and passes on only the
 * active player's signals, each tagged with the active type. connectPlayer and disconnectPlayer
 * reset a player and attach or detach its three signals. setActivePlayer detaches the old player,
 * switches the type, attaches the new one and then announces the change. The audio player is
 * active from the start.
 */
#include "mediaplayer/cmediamanager.h"

#include "core/checkptr.h"
#include "mediaplayer/cflashmediaplayer.h"
#include "mediaplayer/cgstmediaplayer.h"
#include "mediaplayer/cgstradioplayer.h"

namespace Orvik {

namespace {

CMediaPlayer* createPlayer(CMediaManager::PlayerType type)
{
    switch (type) {
    case CMediaManager::PLAYER_AUDIO:
        return new CGstMediaPlayer();
    case CMediaManager::PLAYER_VIDEO:
        return new CFlashMediaPlayer();
    case CMediaManager::PLAYER_RADIO:
        return new CGstRadioPlayer();
    }
    // A value outside the enumeration gives no player.
    return nullptr;
}

CMediaManager::PlayerFactory& playerFactory()
{
    // A function-local static, so setPlayerFactory can replace the default. Players are made only
    // in the constructor, so the replacement must come before that.
    static CMediaManager::PlayerFactory factory = createPlayer;
    return factory;
}

void registerMetaTypes()
{
    qRegisterMetaType<CMediaManager::PlayerType>("Orvik::CMediaManager::PlayerType");
    qRegisterMetaType<CMediaManager::PlayerType>("CMediaManager::PlayerType");
}

} // namespace

void CMediaManager::setPlayerFactory(const PlayerFactory& factory)
{
    playerFactory() = factory;
}

CMediaManager::CMediaManager()
{
    registerMetaTypes();
    // The enum values 0 to 2 double as array indices, matching PLAYER_COUNT.
    for (const PlayerType type : {PLAYER_AUDIO, PLAYER_VIDEO, PLAYER_RADIO}) {
        m_pPlayers[type] = playerFactory()(type);
        MD_CHECK_PTR(m_pPlayers[type]);
    }
    // Only the starting active type is connected; the other players stay unheard until chosen.
    connectPlayer(PLAYER_AUDIO);
}

// Each player is deleted at quit, before static destruction.
void CMediaManager::destroySingleton()
{
    // A reference to each slot, so every slot is nulled and player() gives null afterwards.
    for (CMediaPlayer*& pPlayer : m_pPlayers) {
        delete pPlayer;
        pPlayer = nullptr;
    }
}

CMediaPlayer* CMediaManager::player(PlayerType type) const
{
    // In debug builds this asserts; otherwise the caller gets null.
    if (type < 0 || type >= PLAYER_COUNT) {
        Q_ASSERT(false);
        return nullptr;
    }
    return m_pPlayers[type];
}

CMediaPlayer* CMediaManager::activePlayer() const
{
    return player(m_activeType);
}

CMediaManager::PlayerType CMediaManager::activePlayerType() const
{
    return m_activeType;
}

CMediaPlayer* CMediaManager::setActivePlayer(PlayerType type)
{
    // Choosing the type that is already active does nothing: no reset and no signal.
    if (type != m_activeType) {
        disconnectPlayer(m_activeType);
        m_activeType = type;
        connectPlayer(type);
        emit onActivePlayerChanged(type);
    }
    return activePlayer();
}

void CMediaManager::connectPlayer(PlayerType type)
{
    CMediaPlayer* pPlayer = player(type);
    if (!pPlayer)
        return;
    // The reset comes before connecting, so anything it emits directly is not relayed.
    pPlayer->reset();
    connect(pPlayer, &CMediaPlayer::onMediaChanged, this,
            qOverload<const QString&>(&CMediaManager::onMediaChanged));
    connect(pPlayer, &CMediaPlayer::onStateChanged, this,
            qOverload<CMediaPlayer::State, CMediaPlayer::StateFlag>(&CMediaManager::onStateChanged));
    connect(pPlayer, &CMediaPlayer::onMetadata, this,
            qOverload<CMediaMetadata::MetadataFlags>(&CMediaManager::onMetadata));
}

void CMediaManager::disconnectPlayer(PlayerType type)
{
    CMediaPlayer* pPlayer = player(type);
    if (!pPlayer)
        return;
    // Here the reset comes before disconnecting and before m_activeType changes, so its signals
    // still reach listeners tagged with the old type.
    pPlayer->reset();
    disconnect(pPlayer, nullptr, this, nullptr);
}

// The relays tag what they pass on with the type that is active when it arrives.
void CMediaManager::onMediaChanged(const QString& url)
{
    emit onMediaChanged(m_activeType, url);
}

void CMediaManager::onStateChanged(CMediaPlayer::State state, CMediaPlayer::StateFlag flag)
{
    emit onStateChanged(m_activeType, state, flag);
}

void CMediaManager::onMetadata(CMediaMetadata::MetadataFlags metadataFlags)
{
    emit onMetadata(m_activeType, metadataFlags);
}

} // namespace Orvik
