#pragma once

#include "helpers/helpers.h"
#include "repository/models/epg.h"
#include "repository/models/xmltv_records.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QDateTime>
#include <QtQml/qqmlregistration.h>

// The recorded programmes of one archive channel, newest first: the ended programmes of the
// stored guide within the channel's archive depth; for a channel without a stored guide, its
// whole guide as the panel sends it (`get_simple_data_table`), kept to the programmes the
// panel marks as recorded (`has_archive`) that have ended, within the channel's archive depth. Titles are
// decoded as on the guide card; day and time are shown in the device's time zone, in the
// interface language, on the clock the settings choose. A guide that cannot be read lists
// nothing.
class CatchupProgrammes : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The catch-up screen's controller makes it.")
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The panel has answered for the current channel (possibly with nothing).
    Q_PROPERTY(bool answered READ answered NOTIFY answeredChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        DayRole, // "Tue 15 Dec"
        TimeRole, // start " - " end
        DescriptionRole,
    };

    struct Programme
    {
        QString title;
        QString description;
        QDateTime start;
        QDateTime end;

        bool operator==(const Programme &) const = default;
    };

    explicit CatchupProgrammes(QObject *parent = nullptr);

    // Asks for the recorded programmes of a channel with that archive depth (days as the
    // panel sends them; unreadable: no limit). An empty stream id lists nothing.
    void load(const QString &streamId, const OptText &archiveDays);
    bool loading() const { return m_loading; }
    bool answered() const { return m_answered; }
    std::optional<Programme> at(int row) const;

    // The programmes of a guide that can be played back at `now`, newest first. Times come
    // from the Unix times beside the texts, else from the texts in the panel's zone.
    static QList<Programme> recorded(const QList<EpgModel> &guide, const QString &panelZone, const OptText &archiveDays,
                                     const QDateTime &now);
    // The same from the stored guide's programmes of the archive window (in order, offset applied).
    static QList<Programme> storedRecorded(const QList<XmltvProgramme> &guide, const QDateTime &now);
    // The archive window's start in UTC epoch seconds (0: the whole stored guide).
    static qint64 archiveStart(const OptText &archiveDays, const QDateTime &now);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void loadingChanged();
    void answeredChanged();
    void countChanged();

private:
    QCoro::Task<> request(int generation, QString streamId, OptText archiveDays);
    void setProgrammes(QList<Programme> programmes, bool answered);
    void setLoading(bool loading);
    void refreshTexts();

    QList<Programme> m_programmes;
    int m_generation = 0;
    bool m_loading = false;
    bool m_answered = false;
};
