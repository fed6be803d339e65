#pragma once

#include <QAbstractListModel>
#include <QCoroTask>
#include <QDateTime>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The programme guide of one live channel, as the guide card under the live preview lists
// it: the next programmes of the stored guide, else the panel's short guide, asked each
// time a channel is given, in the panel's order. The panel's titles and descriptions are
// decoded (Base64, then UTF-8); times are shown in the device's time
// zone on the clock the settings choose, and follow that setting. The programme on air is
// marked again each time one starts or ends. An answer that cannot be read is an empty guide.
class EpgGuideModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The channel's stream id; empty asks nothing and lists nothing.
    Q_PROPERTY(QString streamId READ streamId WRITE setStreamId NOTIFY streamIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The panel has answered for the current stream id (possibly with nothing).
    Q_PROPERTY(bool answered READ answered NOTIFY answeredChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        HeadingRole = Qt::UserRole + 1, // start " - " end " - " title
        DescriptionRole,
        OnAirRole,
    };

    explicit EpgGuideModel(QObject *parent = nullptr);

    QString streamId() const { return m_streamId; }
    void setStreamId(const QString &streamId);
    bool loading() const { return m_loading; }
    bool answered() const { return m_answered; }
    // Asks the panel again for the same channel: a guide is never older than the card's
    // last showing.
    Q_INVOKABLE void refresh();
    // The clock the programme on air is read from (tests move it near a programme's end).
    void setClock(std::function<QDateTime()> clock);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A guide text as sent (Base64 of UTF-8) made readable; a text that is not Base64 of
    // valid UTF-8 is shown as it came.
    static QString decodeText(const QString &text);

Q_SIGNALS:
    void streamIdChanged();
    void loadingChanged();
    void answeredChanged();
    void countChanged();

private:
    struct Entry
    {
        QString title;
        QString description;
        QDateTime start;
        QDateTime end;
    };

    // As many programmes as the panel's short guide lists, from the stored guide.
    static constexpr int kStoredProgrammes = 4;
    static constexpr int kStoredHours = 24;

    QCoro::Task<> request(int generation, QString streamId);
    static QCoro::Task<QList<Entry>> storedEntries(QString streamId);
    void setEntries(QList<Entry> entries, bool answered);
    void onSettingsChanged();
    // Marks the programme on air anew and waits for the next start or end.
    void followOnAir();

    QString m_streamId;
    QList<Entry> m_entries;
    int m_generation = 0;
    bool m_loading = false;
    bool m_answered = false;
    bool m_is12H = true;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    QTimer m_onAirTimer;
};
