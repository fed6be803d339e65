#pragma once

#include "helpers/helpers.h"
#include "presentation/widgets/live/programme_rows.h"
#include "repository/models/epg.h"
#include "repository/models/xmltv_records.h"

#include <QCoroTask>
#include <QtQml/qqmlregistration.h>

// The recorded programmes of one archive channel, newest first: the ended programmes of the
// stored guide within the channel's archive depth; for a channel without a stored guide, its
// whole guide as the panel sends it (`get_simple_data_table`), kept to the programmes the
// panel marks as recorded (`has_archive`) that have ended, within the channel's archive depth.
// Titles are decoded as on the guide card. A guide that cannot be read lists nothing.
class CatchupProgrammes : public ProgrammeRows
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The catch-up screen's controller makes it.")

public:
    explicit CatchupProgrammes(QObject *parent = nullptr);

    // Asks for the recorded programmes of a channel with that archive depth (days as the
    // panel sends them; unreadable: no limit). An empty stream id lists nothing.
    void load(const QString &streamId, const OptText &archiveDays);

    // The programmes of a guide that can be played back at `now`, newest first. Times come
    // from the Unix times beside the texts, else from the texts in the panel's zone.
    static QList<Programme> recorded(const QList<EpgModel> &guide, const QString &panelZone, const OptText &archiveDays,
                                     const QDateTime &now);
    // The same from the stored guide's programmes of the archive window (in order, offset applied).
    static QList<Programme> storedRecorded(const QList<XmltvProgramme> &guide, const QDateTime &now);
    // The archive window's start in UTC epoch seconds (0: the whole stored guide).
    static qint64 archiveStart(const OptText &archiveDays, const QDateTime &now);

private:
    QCoro::Task<> request(int request, QString streamId, OptText archiveDays);
};
