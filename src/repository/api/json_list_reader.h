#pragma once

#include <QByteArray>
#include <QVariantMap>

#include <cstddef>
#include <functional>
#include <stdexcept>

// Reads a JSON list of objects that arrives in pieces (a panel's full content list), and
// hands over each object as soon as its last byte is in, as the same QVariantMap that
// QJsonDocument + toVariantMap() would give: integers as qlonglong (ids above 32 bits
// exact), other numbers as double, null as QVariant::fromValue(nullptr), nested lists and
// objects as QVariantList / QVariantMap.
//
// Only the text of the object being read is kept between pieces, so a list of 150,000
// movies never sits in memory. Anything but a list whose items are all objects throws
// JsonListError, at the first piece that shows it, as does an item larger than
// kMaxItemBytes or nested deeper than kMaxJsonDepth; finish() throws when the list never
// closed (a body cut short).
class JsonListError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class JsonListReader
{
public:
    // No panel sends an item anywhere near this; an item that never closes stops here.
    static constexpr qsizetype kMaxItemBytes = 16 * 1024 * 1024;

    using OnItem = std::function<void(QVariantMap &&item)>;
    // The text of one whole item (valid during the call only), not yet read.
    using OnItemText = std::function<void(const char *text, std::size_t size)>;

    void feed(const char *data, std::size_t size, const OnItem &onItem);
    void feed(const QByteArray &piece, const OnItem &onItem)
    {
        feed(piece.constData(), std::size_t(piece.size()), onItem);
    }
    // The same, handing over each item's text for a reader of the caller's.
    void feedTexts(const char *data, std::size_t size, const OnItemText &onItemText);
    void feedTexts(const QByteArray &piece, const OnItemText &onItemText)
    {
        feedTexts(piece.constData(), std::size_t(piece.size()), onItemText);
    }
    void finish() const;

    // How many items were handed over so far.
    qsizetype items() const { return m_items; }

    // A whole body at once.
    static QList<QVariantMap> readAll(const QByteArray &body);

    // One object's text, no deeper than kMaxJsonDepth (feed() has counted its nesting);
    // throws JsonListError when it is not exactly one JSON object.
    static QVariantMap readObject(const char *data, std::size_t size);

private:
    enum class Phase { BeforeList, FirstItemOrEnd, ItemOrEnd, NextItem, InItem, Done };

    [[noreturn]] void fail(const QString &problem) const;

    Phase m_phase = Phase::BeforeList;
    QByteArray m_partial; // the start of an object whose end has not arrived yet
    int m_depth = 0;
    bool m_inString = false;
    bool m_escaped = false;
    qsizetype m_items = 0;
    qint64 m_offset = 0; // bytes read before the current piece, for error messages
};

// Hands a JSON number, given as its text, to a rapidjson event handler as the parser's own
// events would: Int64 or Uint64 for a whole number that fits, otherwise Double, correctly
// rounded (Qt's conversion, as Qt's JSON reader gives). The readers take numbers as text
// because rapidjson 1.1.0's own full-precision conversion gives an arbitrary value for a zero
// with a large exponent ("0e112"). False, a parse failure, beyond a double's range.
template<typename Handler>
bool handOnJsonNumber(Handler &handler, const char *text, std::size_t length)
{
    const QByteArray number = QByteArray::fromRawData(text, qsizetype(length));
    bool ok = false;
    if (!number.contains('.') && !number.contains('e') && !number.contains('E')) {
        if (number.startsWith('-')) {
            const qlonglong value = number.toLongLong(&ok);
            if (ok)
                return handler.Int64(value);
        } else {
            const qulonglong value = number.toULongLong(&ok);
            if (ok)
                return handler.Uint64(value);
        }
    }
    const double value = number.toDouble(&ok);
    // A number too small for a double reads as zero, as before; one too large fails.
    return (ok || value == 0) && handler.Double(value);
}
