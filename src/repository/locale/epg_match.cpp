/*
 * Matches live channels to guide channels. nameKey() strips what panels and guides spell
 * differently, and guideKey() looks a channel up first by its guide id, then by that key.
 */
#include "repository/locale/epg_match.h"

#include <QRegularExpression>

#include <SQLiteCpp/Statement.h>

namespace EpgMatch {

QString nameKey(const QString &name)
{
    static const QRegularExpression countryTag(QStringLiteral("^\\s*[A-Za-z]{2,3}\\s*[|:]\\s*"));
    static const QRegularExpression countryDomain(QStringLiteral("\\.[A-Za-z]{2}\\s*$"));
    static const QRegularExpression quality(
        QStringLiteral("[\\s\\-_.]+(hd|fhd|uhd|sd|4k|hevc|h265|1080p|720p|raw)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = name;
    text.remove(countryTag);
    text.remove(countryDomain);
    // "HD.uk" and "uk HD" alike: qualities and the domain may come in either order.
    for (int round = 0; round < 2; ++round) {
        const qsizetype before = text.size();
        text.remove(quality);
        text.remove(countryDomain);
        // A second round runs only if the first removed something. For "Melody.uk HD", the domain
        // test before the loop does not match; round one removes " HD" and then ".uk".
        if (text.size() == before)
            break;
    }
    // NFKD splits an accented letter into its base letter plus a combining mark. The marks are not
    // letters or numbers, so the loop below drops them along with spaces and punctuation.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD).toCaseFolded();
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.isLetterOrNumber())
            key.append(c);
    }
    return key;
}

std::optional<QString> guideKey(SQLite::Database &db, const QString &account, const QString &epgChannelId,
                                const QString &name)
{
    const std::string accountName = account.toStdString();
    // An id counts only when epg_versions has it, that is when the stored guide has programmes for
    // that channel.
    if (!epgChannelId.isEmpty()) {
        SQLite::Statement byId(db, "SELECT 1 FROM main.epg_versions WHERE account_name = ? AND channel_key = ?");
        byId.bind(1, accountName);
        byId.bind(2, epgChannelId.toStdString());
        if (byId.executeStep())
            return epgChannelId;
    }
    const QString key = nameKey(name);
    if (key.isEmpty())
        return std::nullopt;
    SQLite::Statement byName(db,
                             std::string("SELECT channel_key FROM main.epg_channels AS n WHERE n.account_name = ?1"
                                         " AND n.name_key = ?2 AND ")
                                 + kNameHasGuide + " ORDER BY n.channel_key LIMIT 1");
    byName.bind(1, accountName);
    byName.bind(2, key.toStdString());
    if (byName.executeStep())
        return QString::fromStdString(byName.getColumn(0).getString());
    return std::nullopt;
}

} // namespace EpgMatch
