/*
 * Removes or masks the user name and password that stream addresses carry. pathStart finds where
 * the path begins after the authority. withoutCredentials and credentialsOf both split the rest
 * into path segments and query items: the first drops the credential parts, and the second
 * collects them. redacted masks whole addresses first and then the credentials they carry.
 */
#include "helpers/stream_redaction.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace StreamAddress {
namespace {

// Splits "scheme://host:port/path?query" after the authority; -1 when there is none.
qsizetype pathStart(const QString &address)
{
    const qsizetype scheme = address.indexOf(QStringLiteral("://"));
    return scheme < 0 ? -1 : address.indexOf(u'/', scheme + 3);
}

bool isCredentialPath(const QStringList &segments)
{
    // "", kind, user, password, item...
    static const QStringList kinds{QStringLiteral("live"), QStringLiteral("movie"), QStringLiteral("series"),
                                   QStringLiteral("hls")};
    return segments.size() >= 5 && kinds.contains(segments.at(1));
}

bool isCredentialKey(QStringView item)
{
    return item.startsWith(QLatin1String("username=")) || item.startsWith(QLatin1String("password="));
}

} // namespace

QString withoutCredentials(const QString &address)
{
    const qsizetype start = pathStart(address);
    if (start < 0)
        return address;
    const qsizetype queryStart = address.indexOf(u'?', start);
    const QString path = address.mid(start, queryStart < 0 ? -1 : queryStart - start);
    const QString query = queryStart < 0 ? QString() : address.mid(queryStart + 1);

    QStringList segments = path.split(u'/');
    if (isCredentialPath(segments))
        segments.remove(2, 2);
    QStringList items = query.split(u'&', Qt::SkipEmptyParts);
    items.removeIf([](const QString &item) { return isCredentialKey(item); });

    QString result = address.left(start) + segments.join(u'/');
    if (!items.isEmpty())
        result += u'?' + items.join(u'&');
    return result;
}

QStringList credentialsOf(const QString &address)
{
    QStringList found;
    const qsizetype start = pathStart(address);
    if (start < 0)
        return found;
    const qsizetype queryStart = address.indexOf(u'?', start);
    const QStringList segments = address.mid(start, queryStart < 0 ? -1 : queryStart - start).split(u'/');
    if (isCredentialPath(segments))
        found << segments.at(2) << segments.at(3);
    if (queryStart >= 0) {
        const QStringList items = address.mid(queryStart + 1).split(u'&', Qt::SkipEmptyParts);
        for (const QString &item : items) {
            if (isCredentialKey(item))
                found << item.mid(item.indexOf(u'=') + 1);
        }
    }
    // Iterates over a copy, because appending to found while looping over it would change the list
    // under the loop. Each raw value adds its decoded form, so "a%40b" also adds "a@b".
    const QStringList raw = found;
    for (const QString &value : raw)
        found << QUrl::fromPercentEncoding(value.toUtf8());
    // Empty values, such as the one from "password=", and duplicates are dropped before the list
    // serves as secrets.
    found.removeAll(QString());
    found.removeDuplicates();
    return found;
}

QString redacted(QString text, const QStringList &addresses)
{
    static const QRegularExpression addressLike(QStringLiteral(R"([A-Za-z][A-Za-z0-9+.\-]*://[^\s'"<>]*)"));
    for (const QString &address : addresses)
        text.replace(address, QStringLiteral("<address>"));
    text.replace(addressLike, QStringLiteral("<address>"));
    QStringList secrets;
    for (const QString &address : addresses)
        secrets << credentialsOf(address);
    // Longer secrets first, so that one credential inside another leaves no remainder.
    std::sort(secrets.begin(), secrets.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &secret : std::as_const(secrets))
        text.replace(secret, QStringLiteral("***"));
    return text;
}

} // namespace StreamAddress
