#pragma once

#include "vod_player_controller.h"

#include <QtQml/qqmlregistration.h>

// The episode page: the episodes of one season as a playlist, moved through with Next and
// Previous.
class FullVideoSerieController : public VodPlayerController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int episodeIndex READ episodeIndex NOTIFY itemChanged)
    Q_PROPERTY(int episodeCount READ episodeCount NOTIFY argumentChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY itemChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY itemChanged)

public:
    explicit FullVideoSerieController(QObject *parent = nullptr);

    // A VideoSerieModel; anything else is a season without episodes.
    void setArgument(const QVariant &argument) override;
    // The episode's title, or "Episode: " and its position from 1.
    QString title() const override;
    QString itemId() const override;
    QString artUrl() const override;
    WatchingModel record(const UserModel &account, double position, double duration) const override;

    int episodeIndex() const { return m_episodeIndex; }
    int episodeCount() const { return int(m_episodes.size()); }
    bool hasNext() const { return m_episodeIndex + 1 < m_episodes.size(); }
    bool hasPrevious() const { return m_episodeIndex >= 1; }

    // Stores the record of the episode being left, then moves; no resume offer follows.
    Q_INVOKABLE void nextEpisode();
    Q_INVOKABLE void previousEpisode();
    QCoro::Task<> moveBy(int step);

protected:
    void playerAttached() override;
    QCoro::Task<std::optional<Playback::Playlist>> playlist() const override;

private:
    const Episode *current() const;
    void followPlayer();

    VideoSerieModel m_model;
    QList<Episode> m_episodes;
    int m_episodeIndex = 0;
    bool m_moving = false;
};
