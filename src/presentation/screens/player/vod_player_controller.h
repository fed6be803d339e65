#pragma once

#include "logic/playback/playback.h"
#include "player_page_controller.h"
#include "repository/models/channel_movie.h"
#include "repository/models/serie_details.h"
#include "repository/models/user.h"
#include "repository/models/video_player.h"
#include "repository/models/watching.h"

#include <QCoroTask>
#include <QJSValue>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the movie and the episode pages share: opening the item, the resume offer made the
// first time the player plays, the resume record stored on leaving, and 10-second skips.
class VodPlayerController : public PlayerPageController
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariant argument READ argument WRITE setArgument NOTIFY argumentChanged)
    Q_PROPERTY(QString title READ title NOTIFY itemChanged)
    Q_PROPERTY(QString itemId READ itemId NOTIFY itemChanged)
    Q_PROPERTY(QString artUrl READ artUrl NOTIFY itemChanged)
    Q_PROPERTY(bool resumeOfferStarted READ resumeOfferStarted NOTIFY resumeOfferStartedChanged)
    Q_PROPERTY(bool opened READ opened NOTIFY openedChanged)

public:
    explicit VodPlayerController(QObject *parent = nullptr);

    QVariant argument() const { return m_argument; }
    virtual void setArgument(const QVariant &argument) = 0;
    virtual QString title() const = 0;
    virtual QString itemId() const = 0;
    // The poster of the movie or the picture of the episode, empty when there is none.
    virtual QString artUrl() const = 0;
    bool resumeOfferStarted() const { return m_resumeOfferStarted; }
    bool opened() const { return m_opened; }

    // Opens the item (or the season as a playlist) from the active account; nothing
    // without one.
    Q_INVOKABLE void start();

    // Stores the resume record of what plays now, then calls `then` (if the controller
    // still exists). Position 0 stores nothing; a failure stores nothing and still calls.
    Q_INVOKABLE void storeResume(const QJSValue &then = {});
    QCoro::Task<> onClosePlayer();
    // The same record, written before the task ends: the program is about to quit.
    QCoro::Task<> storeBeforeExit();

    // The answer "RESUME" to the offer: playback goes to the stored position.
    Q_INVOKABLE void resumeAt(double seconds);
    // 10-second skips: from the position in whole seconds, clamped to 0 and the duration.
    Q_INVOKABLE void skip(int seconds);
    static double skipTarget(double position, double duration, int step);

    // The record onClosePlayer would store now for this account, position and duration.
    virtual WatchingModel record(const UserModel &account, double position, double duration) const = 0;
    // The addresses that were opened (tests only: they carry credentials).
    QStringList openedAddresses() const { return m_addresses; }

Q_SIGNALS:
    void argumentChanged();
    void itemChanged();
    void resumeOfferStartedChanged();
    void openedChanged();
    // A stored record was found: the page asks DialogWatching whether to go to `seconds`.
    void resumeOffered(double seconds);

protected:
    void playerAttached() override;
    // What the page plays, formed for the account logged in.
    virtual QCoro::Task<std::optional<Playback::Playlist>> playlist() const = 0;
    // What the addresses need beyond the argument, fetched before they are formed.
    virtual QCoro::Task<> prepare() { co_return; }
    void announceOpened(const QStringList &addresses);

    QVariant m_argument;

private:
    QCoro::Task<> initialVideo();
    QCoro::Task<> initialWatching();
    QCoro::Task<> storeThen(QJSValue then);
    // The record to store now, if anything played.
    QCoro::Task<std::optional<WatchingModel>> recordNow();

    bool m_started = false;
    bool m_opened = false;
    bool m_resumeOfferStarted = false;
    QStringList m_addresses;
};
