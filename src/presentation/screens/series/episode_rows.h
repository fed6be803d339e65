#pragma once

#include "repository/models/serie_details.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The episodes of one season as the seasons screen lists them, numbered from 1, each with
// how much of it was watched (following the continue-watching state).
class EpisodeRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The seasons screen's controller makes it.")

public:
    enum Role {
        NumberRole = Qt::UserRole + 1,
        TitleRole, // the info's name; empty without one
        PlotRole,
        ImageRole, // the info's movie_image
        DurationRole, // getDurationMovie of the info's duration in the interface language's digits; empty without info
        HasInfoRole,
        ProgressRole, // share watched, 0 to 1; -1 without a resume record
    };

    explicit EpisodeRows(QObject *parent = nullptr);

    void setEpisodes(const QList<Episode> &episodes);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Episode> m_episodes;
};
