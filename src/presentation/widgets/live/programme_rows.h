#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// A list of programmes of one channel, as the guide card under the live preview and the
// catch-up screen's recorded programmes show them. Times are shown in the device's time
// zone, in the interface language, on the clock the settings choose, and follow both; the
// programme on air is marked again each time one starts or ends. What fills the list is the
// subclass's: it hands each answer over with setProgrammes().
class ProgrammeRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // An answer has come for the current channel (possibly with nothing).
    Q_PROPERTY(bool answered READ answered NOTIFY answeredChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        DescriptionRole,
        HeadingRole, // start " - " end " - " title
        DayRole, // "Tue 15 Dec"
        TimeRole, // start " - " end
        OnAirRole,
    };

    struct Programme
    {
        QString title;
        QString description;
        QDateTime start;
        QDateTime end;

        bool operator==(const Programme &) const = default;
    };

    bool loading() const { return m_loading; }
    bool answered() const { return m_answered; }
    std::optional<Programme> at(int row) const;
    // The clock the programme on air is read from (tests move it near a programme's end).
    void setClock(std::function<QDateTime()> clock);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A guide text as the panel sends it (Base64 of UTF-8) made readable; a text that is not
    // Base64 of valid UTF-8 is shown as it came.
    static QString decodeText(const QString &text);

Q_SIGNALS:
    void loadingChanged();
    void answeredChanged();
    void countChanged();

protected:
    explicit ProgrammeRows(QObject *parent);

    // Empties the list and starts a new request: answers of earlier ones are stale then
    // (see isCurrent). Returns the request's number.
    int restart(bool loading);
    bool isCurrent(int request) const { return request == m_request; }
    // The answer of the current request.
    void setProgrammes(QList<Programme> programmes);

private:
    void setContent(QList<Programme> programmes, bool answered);
    void setLoading(bool loading);
    void refreshTexts();
    // Marks the programme on air anew and waits for the next start or end.
    void followOnAir();

    QList<Programme> m_programmes;
    int m_request = 0;
    bool m_loading = false;
    bool m_answered = false;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    QTimer m_onAirTimer;
};
