/*
 * Reads an XMLTV guide with libxml2's push SAX parser, turning each <channel> and <programme>
 * directly under <tv> into an XmltvChannel or XmltvProgramme that goes to a callback as soon as
 * its end tag is read. The constructor points the SAX callbacks at a State that tracks element
 * depth, the open record and the field whose text is being collected. feed() hands the parser the
 * body in slices, and finish() closes the document and requires that a <tv> root was seen. State
 * enforces bounds on depth, text length and tag length and refuses entity declarations: it stops
 * the parser with a reason, which failWith turns into an XmltvError. The counters can be read once
 * parsing is done.
 */
#include "repository/api/xmltv_reader.h"

#include "repository/api/xmltv_error.h"
#include "repository/api/xmltv_time.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// The parser is handed the body in slices no larger than this, so that the length bounds
// are checked at least this often.
constexpr std::size_t kParseSliceBytes = 64 * 1024;

enum class Field { None, DisplayName, Title, SubTitle, Description, Category, Episode };

// Unknown child names give None, so their text is never collected.
Field fieldOf(std::string_view name)
{
    if (name == "title")
        return Field::Title;
    if (name == "sub-title")
        return Field::SubTitle;
    if (name == "desc")
        return Field::Description;
    if (name == "category")
        return Field::Category;
    if (name == "episode-num")
        return Field::Episode;
    if (name == "display-name")
        return Field::DisplayName;
    return Field::None;
}

// libxml2 hands attributes over as (name, prefix, namespace, value start, value end).
std::optional<std::string_view> attribute(const xmlChar **attributes, int count, std::string_view name)
{
    // Entries are five pointers apart. The value is not NUL-terminated, so the view is built from
    // its start and end pointers.
    for (int i = 0; i < count; ++i) {
        const xmlChar **at = attributes + 5 * i;
        if (name == reinterpret_cast<const char *>(at[0]))
            return std::string_view(reinterpret_cast<const char *>(at[3]), std::size_t(at[4] - at[3]));
    }
    return std::nullopt;
}

QString textOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// One text of a programme that may come in several languages: the first, and the one in
// the interface language once seen.
struct Localised
{
    QString first;
    QString preferred;
    bool hasFirst = false;
    bool hasPreferred = false;

    // The first value is always kept, and the first value in the interface language is kept
    // separately. Example with interface "en": "A"(de), "B"(en), "C"(en) makes take() give "B";
    // with no English value it gives "A".
    void add(const QString &value, bool inLanguage)
    {
        if (!hasFirst) {
            first = value;
            hasFirst = true;
        }
        if (inLanguage && !hasPreferred) {
            preferred = value;
            hasPreferred = true;
        }
    }
    // Moves the text out, so it serves one programme; beginProgramme() resets all four before the
    // next programme.
    QString take() { return hasPreferred ? std::move(preferred) : std::move(first); }
};

// xmltv_ns counts from 0 and writes "season.episode.part", each maybe "n/total": "1.4." is
// season 2, episode 5.
QString episodeOf(const std::string &text, std::string_view system)
{
    const QString trimmed = QString::fromUtf8(text).trimmed();
    if (system != "xmltv_ns")
        return trimmed;
    const QStringList parts = trimmed.split(QLatin1Char('.'));
    // A part that is missing, not a number or negative gives -1 and is left out. "0.9/12." gives
    // "S1 E10", ".3." gives "E4", and ".." falls back to the trimmed text.
    const auto number = [&parts](int i) -> int {
        if (i >= parts.size())
            return -1;
        bool ok = false;
        const int value = parts[i].section(QLatin1Char('/'), 0, 0).trimmed().toInt(&ok);
        return ok && value >= 0 ? value : -1;
    };
    const int season = number(0);
    const int episode = number(1);
    QStringList out;
    if (season >= 0)
        out.append(QStringLiteral("S%1").arg(season + 1));
    if (episode >= 0)
        out.append(QStringLiteral("E%1").arg(episode + 1));
    return out.isEmpty() ? trimmed : out.join(QLatin1Char(' '));
}

} // namespace

struct XmltvReader::State
{
    QByteArray language;
    OnChannel onChannel;
    OnProgramme onProgramme;
    xmlParserCtxtPtr parser = nullptr;
    QString failure; // why the parser was stopped, when we stopped it

    // The <tv> root is depth 1 and records are depth 2.
    int depth = 0;
    bool sawRoot = false;
    int recordDepth = 0; // depth of the <channel> or <programme> being read, else 0
    bool inChannel = false;
    Field field = Field::None;
    bool fieldInLanguage = false;
    std::string episodeSystem;
    std::string text; // the field being read
    std::size_t textRun = 0; // characters since the last tag, read or not
    qint64 fed = 0; // bytes handed to the parser
    qint64 lastEvent = 0; // where the parser last reported something

    XmltvChannel channel;
    XmltvProgramme programme;
    // The channel id of the last programme, as read and as text: a guide lists a channel's
    // programmes together, and they then share one string.
    std::string lastChannelBytes;
    // Converted only when the channel id changes, so consecutive programmes share one QString.
    QString lastChannel;
    // False for a programme without a channel or with an unreadable start. Such a programme is
    // still read to its end tag, then counted as skipped.
    bool programmeUsable = false;
    Localised title, subTitle, description, category;
    QString episode;
    bool episodeOnScreen = false;

    qint64 programmes = 0;
    qint64 channels = 0;
    qint64 skipped = 0;

    // Only the first reason is kept. Once stopped, the parser makes xmlParseChunk fail, so feed()
    // or finish() throws with that reason.
    void stop(const char *why)
    {
        if (failure.isEmpty())
            failure = QString::fromLatin1(why);
        xmlStopParser(parser);
    }

    // Records the input offset the parser had reached at the latest callback; feed() measures runs
    // without any event from it.
    void touched() { lastEvent = xmlByteConsumed(parser); }

    // A case-insensitive prefix match, followed by the end of the value, "-" or "_". The interface
    // language is lowercased in the constructor, and each value byte is folded with 0x20. So "en"
    // matches "en", "EN", "en-GB" and "en_US", but not "eng". Without a lang attribute or an
    // interface language, nothing matches.
    bool inLanguage(const xmlChar **attributes, int count) const
    {
        const std::optional<std::string_view> lang = attribute(attributes, count, "lang");
        if (!lang || language.isEmpty())
            return false;
        const std::string_view value = *lang;
        return value.size() >= std::size_t(language.size())
            && std::equal(language.begin(), language.end(), value.begin(),
                          [](char a, char b) { return a == (b | 0x20); })
            && (value.size() == std::size_t(language.size()) || value[std::size_t(language.size())] == '-'
                || value[std::size_t(language.size())] == '_');
    }

    void start(const xmlChar *name, const xmlChar **attributes, int count)
    {
        touched();
        textRun = 0;
        ++depth;
        // Depth is counted before the check, so the element that crosses kMaxDepth is the one that
        // stops the reader.
        if (depth > kMaxDepth)
            return stop("the guide nests deeper than any guide");
        const std::string_view element(reinterpret_cast<const char *>(name));
        if (depth == 1) {
            if (element != "tv")
                return stop("the document is not an XMLTV guide");
            sawRoot = true;
            return;
        }
        if (depth == 2) {
            if (element == "channel") {
                inChannel = true;
                recordDepth = depth;
                channel = XmltvChannel{};
                channel.id = textOf(attribute(attributes, count, "id").value_or(std::string_view()));
            } else if (element == "programme") {
                inChannel = false;
                recordDepth = depth;
                beginProgramme(attributes, count);
            }
            return;
        }
        // Only direct children of an open record are looked at. Children of other depth-2 elements
        // are ignored, because recordDepth is 0 then.
        if (recordDepth == 0 || depth != recordDepth + 1)
            return;
        if (element == "icon") {
            const std::optional<std::string_view> src = attribute(attributes, count, "src");
            QString &icon = inChannel ? channel.icon : programme.icon;
            // The first icon with a src wins.
            if (src && icon.isEmpty())
                icon = textOf(*src);
            return;
        }
        field = fieldOf(element);
        // display-name counts only inside a channel, and the other fields only inside a programme;
        // a <title> inside a <channel> is ignored.
        if (inChannel != (field == Field::DisplayName))
            field = Field::None;
        fieldInLanguage = inLanguage(attributes, count);
        if (field == Field::Episode)
            episodeSystem = attribute(attributes, count, "system").value_or(std::string_view());
        text.clear();
    }

    void beginProgramme(const xmlChar **attributes, int count)
    {
        programme = XmltvProgramme{};
        title = subTitle = description = category = Localised{};
        episode.clear();
        episodeOnScreen = false;
        const std::optional<std::string_view> channelId = attribute(attributes, count, "channel");
        const std::optional<std::string_view> startText = attribute(attributes, count, "start");
        const std::optional<std::string_view> stopText = attribute(attributes, count, "stop");
        programmeUsable = false;
        if (!channelId || channelId->empty() || !startText)
            return;
        const std::optional<qint64> startTime = xmltvTime(*startText);
        if (!startTime)
            return;
        programmeUsable = true;
        // Compared as bytes, so the text conversion happens only when the channel changes.
        if (*channelId != lastChannelBytes) {
            lastChannelBytes.assign(*channelId);
            lastChannel = textOf(*channelId);
        }
        programme.channel = lastChannel;
        programme.start = startTime.value_or(0);
        // A stop before the start is as good as none.
        const std::optional<qint64> stopTime = stopText ? xmltvTime(*stopText) : std::nullopt;
        if (stopTime.value_or(0) > programme.start)
            programme.stop = stopTime;
    }

    // A field ends at its own depth and a record when depth is back at recordDepth. Depth is
    // lowered last, so both comparisons use the depth of the element being closed.
    void end()
    {
        touched();
        textRun = 0;
        if (field != Field::None && depth == recordDepth + 1)
            endField();
        else if (depth == recordDepth && recordDepth != 0)
            endRecord();
        --depth;
    }

    void endField()
    {
        // Values are trimmed. An empty display name is dropped, but an empty title still becomes
        // the first value.
        const QString value = QString::fromUtf8(text).trimmed();
        switch (field) {
        case Field::DisplayName:
            if (!value.isEmpty())
                channel.displayNames.append(value);
            break;
        case Field::Title:
            title.add(value, fieldInLanguage);
            break;
        case Field::SubTitle:
            subTitle.add(value, fieldInLanguage);
            break;
        case Field::Description:
            description.add(value, fieldInLanguage);
            break;
        case Field::Category:
            category.add(value, fieldInLanguage);
            break;
        case Field::Episode:
            // The on-screen form is what the user knows; xmltv_ns only when there is no other.
            if (episode.isEmpty() || (episodeSystem == "onscreen" && !episodeOnScreen)) {
                episode = episodeOf(text, episodeSystem);
                episodeOnScreen = episodeSystem == "onscreen";
            }
            break;
        case Field::None:
            break;
        }
        field = Field::None;
        text.clear();
    }

    void endRecord()
    {
        recordDepth = 0;
        if (inChannel) {
            inChannel = false;
            // A channel without an id is dropped and counted nowhere; `skipped` counts only
            // programmes.
            if (channel.id.isEmpty())
                return;
            ++channels;
            onChannel(std::move(channel));
            return;
        }
        if (!programmeUsable) {
            ++skipped;
            return;
        }
        programme.title = title.take();
        programme.subTitle = subTitle.take();
        programme.description = description.take();
        programme.category = category.take();
        programme.episode = std::move(episode);
        ++programmes;
        onProgramme(std::move(programme));
    }

    void characters(const xmlChar *data, int length)
    {
        touched();
        // Every character since the last tag is counted, inside a field or not, so an overlong
        // text anywhere stops the reader, while only field text is kept.
        textRun += std::size_t(length);
        if (textRun > kMaxTextBytes)
            return stop("a text of the guide is longer than any guide's");
        if (field != Field::None)
            text.append(reinterpret_cast<const char *>(data), std::size_t(length));
    }
};

XmltvReader::XmltvReader(QString language, OnChannel onChannel, OnProgramme onProgramme)
    : m_state(std::make_unique<State>())
{
    // libxml2's global state, made once before any reader runs (readers run on workers).
    [[maybe_unused]] static const bool initialised = [] {
        xmlInitParser();
        return true;
    }();
    State &s = *m_state;
    // Lowercased here so that inLanguage() only has to fold the guide's side.
    s.language = language.toLower().toLatin1();
    s.onChannel = std::move(onChannel);
    s.onProgramme = std::move(onProgramme);
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = [](void *state, const xmlChar *name, const xmlChar *, const xmlChar *, int,
                                const xmlChar **, int attributes, int, const xmlChar **values) {
        // libxml2 passes the attribute count and the five-pointer attribute array, and start()
        // reads both.
        static_cast<State *>(state)->start(name, values, attributes);
    };
    handler.endElementNs = [](void *state, const xmlChar *, const xmlChar *, const xmlChar *) {
        static_cast<State *>(state)->end();
    };
    handler.characters = [](void *state, const xmlChar *data, int length) {
        static_cast<State *>(state)->characters(data, length);
    };
    // CDATA sections count as ordinary text, under the same length bound.
    handler.cdataBlock = handler.characters;
    // Guides declare no entities: one that does is an attack on the reader.
    handler.entityDecl = [](void *state, const xmlChar *, int, const xmlChar *, const xmlChar *, xmlChar *) {
        static_cast<State *>(state)->stop("the guide declares entities");
    };
    // Errors are read from the context and thrown; nothing goes to the standard error.
    handler.serror = [](void *, xmlErrorPtr) {};
    // State is the parser's user data; it sits behind m_state, so its address stays fixed for the
    // parser's lifetime.
    s.parser = xmlCreatePushParserCtxt(&handler, &s, nullptr, 0, nullptr);
    if (!s.parser)
        throw XmltvError("could not start reading the guide");
    // No network and no external document, whatever the guide names. NOENT makes libxml2
    // hand attribute values over with their character references replaced ("&amp;" as "&");
    // no declared entity is ever expanded, since the first declaration stops the reader.
    xmlCtxtUseOptions(s.parser, XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOWARNING | XML_PARSE_NOERROR);
}

XmltvReader::~XmltvReader()
{
    xmlFreeParserCtxt(m_state->parser);
}

namespace {
[[noreturn]] void failWith(const QString &failure, xmlParserCtxtPtr parser, const char *what)
{
    if (!failure.isEmpty())
        throw XmltvError(failure.toStdString());
    const xmlError *error = xmlCtxtGetLastError(parser);
    const QString message = error && error->message ? QString::fromUtf8(error->message).trimmed() : QString();
    throw XmltvError(QStringLiteral("%1 (line %2: %3)")
                         .arg(QLatin1String(what))
                         .arg(error ? error->line : 0)
                         .arg(message)
                         .toStdString());
}
} // namespace

void XmltvReader::feed(const char *data, std::size_t size)
{
    State &s = *m_state;
    while (size > 0) {
        const std::size_t slice = std::min(size, kParseSliceBytes);
        // A chunk the parser rejects and a stop from a callback both end in a throw.
        if (xmlParseChunk(s.parser, data, int(slice), 0) != 0 || !s.failure.isEmpty())
            failWith(s.failure, s.parser, "the guide is not well-formed XML");
        s.fed += qint64(slice);
        // A tag or attribute that goes on and on: the parser keeps it whole until it ends.
        if (s.fed - s.lastEvent > qint64(2 * kMaxTextBytes))
            throw XmltvError("a tag of the guide is longer than any guide's");
        data += slice;
        size -= slice;
    }
}

void XmltvReader::finish()
{
    State &s = *m_state;
    // The terminating call makes the parser report unclosed elements or a truncated document.
    if (xmlParseChunk(s.parser, nullptr, 0, 1) != 0 || !s.failure.isEmpty())
        failWith(s.failure, s.parser, "the guide ended early or is not well-formed");
    if (!s.sawRoot)
        throw XmltvError("the document is not an XMLTV guide");
}

// Counts of records delivered so far; they grow during feed() and are final after finish().
qint64 XmltvReader::programmes() const
{
    return m_state->programmes;
}

qint64 XmltvReader::channels() const
{
    return m_state->channels;
}

qint64 XmltvReader::skipped() const
{
    return m_state->skipped;
}
