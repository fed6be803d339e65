#pragma once

#include "presentation/widgets/live/programme_rows.h"

#include <QCoroTask>
#include <QtQml/qqmlregistration.h>

// The programme guide of one live channel, as the guide card under the live preview lists
// it: the next programmes of the stored guide, else the panel's short guide, asked each
// time a channel is given, in the panel's order. The panel's titles and descriptions are
// decoded (Base64, then UTF-8). An answer that cannot be read is an empty guide.
class EpgGuideModel : public ProgrammeRows
{
    Q_OBJECT
    QML_ELEMENT
    // The channel's stream id; empty asks nothing and lists nothing.
    Q_PROPERTY(QString streamId READ streamId WRITE setStreamId NOTIFY streamIdChanged)

public:
    explicit EpgGuideModel(QObject *parent = nullptr);

    QString streamId() const { return m_streamId; }
    void setStreamId(const QString &streamId);
    // Asks again for the same channel: a guide is never older than the card's last showing.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void streamIdChanged();

private:
    // As many programmes as the panel's short guide lists, from the stored guide.
    static constexpr int kStoredProgrammes = 4;
    static constexpr int kStoredHours = 24;

    QCoro::Task<> request(int request, QString streamId);
    static QCoro::Task<QList<Programme>> storedProgrammes(QString streamId);

    QString m_streamId;
};
