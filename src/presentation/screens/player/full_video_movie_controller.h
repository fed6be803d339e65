#pragma once

#include "vod_player_controller.h"

#include <QtQml/qqmlregistration.h>

// The movie page: one movie, opened as a single item.
class FullVideoMovieController : public VodPlayerController
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit FullVideoMovieController(QObject *parent = nullptr)
        : VodPlayerController(parent)
    {}

    // A ChannelMovie, or a key-value map read as one; anything else is an empty movie.
    void setArgument(const QVariant &argument) override;
    QString title() const override { return m_movie.name.value_or(QStringLiteral("NULL")); }
    QString itemId() const override { return m_movie.stream_id.value_or(QString()); }
    QString artUrl() const override { return m_movie.stream_icon.value_or(QString()); }
    WatchingModel record(const UserModel &account, double position, double duration) const override;
    const ChannelMovie &movie() const { return m_movie; }

protected:
    QCoro::Task<std::optional<Playback::Playlist>> playlist() const override;
    // A movie without a container extension takes the one its details give.
    QCoro::Task<> prepare() override;
    bool logsFullScreen() const override { return true; }

private:
    ChannelMovie m_movie;
    OptText m_detailsExtension;
};
