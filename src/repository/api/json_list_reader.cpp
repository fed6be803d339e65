/*
 * Splits a JSON list that arrives in pieces into its objects and turns each object into a
 * QVariantMap. feedTexts() is a state machine over Phase that walks every byte. Outside an item it
 * checks the list's punctuation. Inside an item it tracks only strings and bracket depth to find
 * where the object ends, and it keeps an unfinished item's bytes in m_partial from one piece to
 * the next. feed() passes each complete item text to readObject(), which runs rapidjson's event
 * reader, with numbers as text, into VariantBuilder. Pieces go in arrival order, and finish()
 * follows the last one; readAll() does both for a whole body.
 */
#include "repository/api/json_list_reader.h"

#include "repository/models/json_depth.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The four JSON whitespace characters; any other byte between items is checked against the current
// phase.
bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Builds the QVariant form of one JSON value from the reader's events, the way
// QJsonValue::toVariant() shapes it, so both readings of an answer give the same record.
class VariantBuilder
{
public:
    // Holds a value only once the outermost object has closed, and moves it out, so it is taken
    // once.
    QVariantMap takeObject() { return std::move(m_result); }

    // Each handler returns what put() returns; a false stops rapidjson's parse with an error,
    // which readObject turns into a JsonListError.
    bool Null() { return put(QVariant::fromValue(nullptr)); }
    bool Bool(bool value) { return put(QVariant(value)); }
    bool Int(int value) { return put(QVariant(qlonglong(value))); }
    bool Uint(unsigned value) { return put(QVariant(qlonglong(value))); }
    bool Int64(int64_t value) { return put(QVariant(qlonglong(value))); }
    bool Uint64(uint64_t value)
    {
        // Beyond qint64, Qt keeps the number as a double too.
        if (value > uint64_t(std::numeric_limits<qint64>::max()))
            return put(QVariant(double(value)));
        return put(QVariant(qlonglong(value)));
    }
    bool Double(double value)
    {
        // Qt keeps a whole number that fits qint64 as an integer however it was written
        // (1.0 and 1e2 read as 1 and 100): a rating of 4.0 must give the text "4" both ways.
        constexpr double kBound = 9223372036854775808.0; // 2^63
        // Example: 4.0 passes the truncation test and is stored as qlonglong 4, 4.5 stays a
        // double, and 1e19 is not below 2^63, so it stays a double and the cast never overflows.
        if (value >= -kBound && value < kBound && std::trunc(value) == value)
            return put(QVariant(qlonglong(value)));
        return put(QVariant(value));
    }
    // Every number arrives here because readObject parses with kParseNumbersAsStringsFlag;
    // handOnJsonNumber calls back into Int64, Uint64 or Double above.
    bool RawNumber(const char *text, rapidjson::SizeType length, bool) { return handOnJsonNumber(*this, text, length); }
    bool String(const char *text, rapidjson::SizeType length, bool)
    {
        return put(QVariant(QString::fromUtf8(text, qsizetype(length))));
    }
    // The key waits in the innermost frame until put() inserts its value; a repeated key replaces
    // the earlier value, as QVariantMap::insert does.
    bool Key(const char *text, rapidjson::SizeType length, bool)
    {
        m_frames.back().key = QString::fromUtf8(text, qsizetype(length));
        return true;
    }
    bool StartObject()
    {
        // Each open object or list pushes a frame, so the frames form a stack that mirrors the
        // nesting.
        m_frames.push_back(Frame{true, {}, {}, {}});
        return true;
    }
    bool EndObject(rapidjson::SizeType)
    {
        QVariantMap map = std::move(m_frames.back().map);
        m_frames.pop_back();
        // The outermost object has no frame left to go into, so it becomes the result; rapidjson
        // reports any text after that root value as an error.
        if (m_frames.empty()) {
            m_result = std::move(map);
            return true;
        }
        return put(QVariant(std::move(map)));
    }
    bool StartArray()
    {
        m_frames.push_back(Frame{false, {}, {}, {}});
        return true;
    }
    // A list that is the whole text leaves no frame after the pop, so put() refuses it and the
    // parse fails.
    bool EndArray(rapidjson::SizeType)
    {
        QVariantList list = std::move(m_frames.back().list);
        m_frames.pop_back();
        return put(QVariant(std::move(list)));
    }

private:
    // isObject chooses whether map or list collects the values; key is used only by objects and
    // holds the last key read.
    struct Frame
    {
        bool isObject;
        QVariantMap map;
        QVariantList list;
        QString key;
    };

    bool put(QVariant &&value)
    {
        if (m_frames.empty())
            return false; // a bare value where an object was expected
        Frame &frame = m_frames.back();
        if (frame.isObject)
            frame.map.insert(frame.key, std::move(value));
        else
            frame.list.append(std::move(value));
        return true;
    }

    std::vector<Frame> m_frames;
    QVariantMap m_result;
};

} // namespace

QVariantMap JsonListReader::readObject(const char *data, std::size_t size)
{
    rapidjson::MemoryStream input(data, size);
    VariantBuilder builder;
    rapidjson::Reader reader;
    // Numbers as their text, converted by handOnJsonNumber().
    const rapidjson::ParseResult result = reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(input, builder);
    // A syntax error, a handler's refusal or trailing text all end here; the offset counts from
    // the item's own first byte, not from the start of the whole answer.
    if (result.IsError()) {
        throw JsonListError(QStringLiteral("bad JSON at offset %1 of an item: %2")
                                .arg(result.Offset())
                                .arg(QString::fromUtf8(rapidjson::GetParseError_En(result.Code())))
                                .toStdString());
    }
    return builder.takeObject();
}

void JsonListReader::fail(const QString &problem) const
{
    throw JsonListError(problem.toStdString());
}

void JsonListReader::feed(const char *data, std::size_t size, const OnItem &onItem)
{
    feedTexts(data, size, [&onItem](const char *text, std::size_t length) { onItem(readObject(text, length)); });
}

void JsonListReader::feedTexts(const char *data, std::size_t size, const OnItemText &onItemText)
{
    const char *const end = data + size;
    const char *p = data;
    // An item carried over from the previous piece continues at this piece's first byte, and its
    // earlier bytes are already in m_partial.
    const char *itemStart = m_phase == Phase::InItem ? data : nullptr;
    // Offsets in messages count from the start of the whole answer, because m_offset bytes came in
    // earlier pieces.
    const auto offsetOf = [&](const char *at) { return m_offset + (at - data); };

    while (p < end) {
        if (m_phase == Phase::InItem) {
            // Only the nesting matters here; the item's own reader checks everything else.
            if (m_inString) {
                // Brackets inside a string do not count. A backslash sets m_escaped, so an escaped
                // quote does not end the string, and both flags carry over when a piece ends
                // mid-string.
                while (p < end) {
                    const char c = *p++;
                    if (m_escaped)
                        m_escaped = false;
                    else if (c == '\\')
                        m_escaped = true;
                    else if (c == '"') {
                        m_inString = false;
                        break;
                    }
                }
                continue;
            }
            const char c = *p++;
            if (c == '"') {
                m_inString = true;
            } else if (c == '{' || c == '[') {
                // The item's reader recurses once per level: refuse what would overflow it.
                if (++m_depth > kMaxJsonDepth)
                    fail(QStringLiteral("item %1 nests deeper than %2 levels").arg(m_items).arg(kMaxJsonDepth));
            } else if (c == '}' || c == ']') {
                // Depth returns to zero at the bracket that closes the item. Example: {"a":[1]}
                // goes 1, 2, 1, 0, and the item's text runs from itemStart through that closing
                // brace.
                if (--m_depth == 0) {
                    // An item that lies wholly inside this piece is handed over straight from the
                    // piece without a copy; an item begun in an earlier piece is completed in
                    // m_partial, which is then cleared for the next item.
                    if (m_partial.isEmpty()) {
                        onItemText(itemStart, std::size_t(p - itemStart));
                    } else {
                        m_partial.append(itemStart, p - itemStart);
                        onItemText(m_partial.constData(), std::size_t(m_partial.size()));
                        m_partial.clear();
                    }
                    ++m_items;
                    m_phase = Phase::ItemOrEnd;
                }
            }
            continue;
        }

        // Between items, p moves on only after a byte has been accepted for the current phase.
        const char c = *p;
        if (isSpace(c)) {
            ++p;
            continue;
        }
        switch (m_phase) {
        case Phase::BeforeList:
            if (c != '[')
                fail(QStringLiteral("the answer is not a JSON list"));
            m_phase = Phase::FirstItemOrEnd;
            ++p;
            break;
        case Phase::FirstItemOrEnd:
        case Phase::NextItem:
            // An empty list "[]" is accepted only right after "["; a "]" that follows a comma
            // fails as an item that is not an object.
            if (c == ']' && m_phase == Phase::FirstItemOrEnd) {
                m_phase = Phase::Done;
                ++p;
                break;
            }
            if (c != '{')
                fail(QStringLiteral("item %1 of the list is not an object (offset %2)").arg(m_items).arg(offsetOf(p)));
            // p stays on the "{", so the InItem branch counts it as the first level.
            m_phase = Phase::InItem;
            m_depth = 0;
            m_inString = false;
            m_escaped = false;
            itemStart = p;
            break;
        case Phase::ItemOrEnd:
            if (c == ',')
                m_phase = Phase::NextItem;
            else if (c == ']')
                m_phase = Phase::Done;
            else
                fail(QStringLiteral("expected \",\" or \"]\" after item %1 (offset %2)").arg(m_items).arg(offsetOf(p)));
            ++p;
            break;
        // fail() never returns, so this case does not fall through into the next.
        case Phase::Done:
            fail(QStringLiteral("text after the end of the list (offset %1)").arg(offsetOf(p)));
        case Phase::InItem:
            break;
        }
    }
    // Example: an item that starts 10 bytes before the piece's end leaves those 10 bytes in
    // m_partial, and the next piece appends the rest once the item closes.
    if (m_phase == Phase::InItem) {
        m_partial.append(itemStart, end - itemStart);
        if (m_partial.size() > kMaxItemBytes)
            fail(QStringLiteral("item %1 is larger than %2 MB").arg(m_items).arg(kMaxItemBytes / (1024 * 1024)));
    }
    m_offset += qint64(size);
}

// Only the list's closing "]" reaches Done; a body that is empty or only whitespace is still in
// BeforeList.
void JsonListReader::finish() const
{
    if (m_phase != Phase::Done)
        fail(m_phase == Phase::BeforeList ? QStringLiteral("the answer is empty")
                                          : QStringLiteral("the list ended early, after %1 items").arg(m_items));
}

// The whole body is read in one feed, and finish() then makes a body cut short throw instead of
// returning the items read so far.
QList<QVariantMap> JsonListReader::readAll(const QByteArray &body)
{
    QList<QVariantMap> items;
    JsonListReader reader;
    reader.feed(body, [&items](QVariantMap &&item) { items.append(std::move(item)); });
    reader.finish();
    return items;
}
