// Which XML parser reads the guide: the same XMLTV text (generated here, 100,000 programmes,
// ~38 MB) fed in 1 MB pieces, as a download hands them over, to each candidate with handlers
// that only count the programmes. The guide's reader is built on the winner.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QXmlStreamReader>

#include <expat.h>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <cstring>

namespace {

// Each piece is 1 MiB, and the final piece holds whatever is left, so it can be shorter.
constexpr qsizetype kPiece = 1024 * 1024;

const QByteArray &guide()
{
    // The lambda runs once, on the first call, and every benchmark then reads the same text. The
    // first iteration that calls this also pays for building it.
    static const QByteArray text = [] {
        QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n");
        for (int c = 0; c < 500; ++c)
            out += "<channel id=\"channel" + QByteArray::number(c) + ".uk\"><display-name>Channel "
                + QByteArray::number(c) + "</display-name><icon src=\"http://example.org/" + QByteArray::number(c)
                + ".png\"/></channel>\n";
        // Programme p points at channel p % 500, so every reference matches a declared channel.
        // Its start is 100000 + p % 1000 and its stop is one more: p = 1234 gives channel234.uk,
        // start 100234 and stop 100235.
        for (int p = 0; p < 100000; ++p) {
            const QByteArray channel = QByteArray::number(p % 500);
            out += "<programme start=\"20250203" + QByteArray::number(100000 + p % 1000) + " +0100\" stop=\"20250203"
                + QByteArray::number(100000 + p % 1000 + 1) + " +0100\" channel=\"channel" + channel
                + ".uk\"><title lang=\"fr\">Journal t&#233;l&#233;vis&#233; " + QByteArray::number(p)
                + "</title><sub-title>Matin</sub-title><desc lang=\"fr\">Les informations du jour, "
                  "pr&#233;sent&#233;es "
                  "en direct &amp; en public, avec les invit&#233;s de la r&#233;daction.</desc>"
                  "<category>News</category><episode-num system=\"xmltv_ns\">1.4.</episode-num></programme>\n";
        }
        return out + "</tv>\n";
    }();
    return text;
}

template<typename Feed>
void inPieces(Feed feed)
{
    const QByteArray &text = guide();
    // The last flag is set once at + kPiece reaches the size. For example, a 2.5 MiB text feeds
    // pieces at 0, 1 and 2 MiB, and the third is 0.5 MiB with last true.
    for (qsizetype at = 0; at < text.size(); at += kPiece)
        feed(text.constData() + at, int(qMin(kPiece, text.size() - at)), at + kPiece >= text.size());
}

void report(benchmark::State &state, long programmes)
{
    // Bytes per pass times the number of passes lets the library report throughput.
    state.SetBytesProcessed(int64_t(state.iterations()) * guide().size());
    // The count comes from the final pass only, because each pass resets it first.
    state.counters["programmes"] = double(programmes);
}

void BM_Expat(benchmark::State &state)
{
    long programmes = 0;
    for (auto _ : state) {
        programmes = 0;
        // A fresh parser per pass keeps each iteration a full parse from the document start.
        XML_Parser parser = XML_ParserCreate(nullptr);
        // The counter's address becomes the first argument of every handler.
        XML_SetUserData(parser, &programmes);
        XML_SetElementHandler(
            parser,
            [](void *count, const XML_Char *name, const XML_Char **) {
                // Expat is created without namespace processing, so name is the raw tag name.
                if (std::strcmp(name, "programme") == 0)
                    ++*static_cast<long *>(count);
            },
            [](void *, const XML_Char *) {});
        XML_SetCharacterDataHandler(parser, [](void *, const XML_Char *, int) {});
        // Passing last as the final flag tells expat that no more data follows, so it can check
        // that the document is complete.
        inPieces([parser](const char *data, int size, bool last) { XML_Parse(parser, data, size, last); });
        XML_ParserFree(parser);
    }
    report(state, programmes);
}
BENCHMARK(BM_Expat)->Unit(benchmark::kMillisecond);

void BM_Libxml2Sax(benchmark::State &state)
{
    long programmes = 0;
    for (auto _ : state) {
        programmes = 0;
        // Zero-initialising leaves every callback not set below as null.
        xmlSAXHandler handler{};
        // The SAX2 magic value makes libxml2 call the namespaced startElementNs and endElementNs
        // handlers.
        handler.initialized = XML_SAX2_MAGIC;
        handler.startElementNs = [](void *context, const xmlChar *name, const xmlChar *, const xmlChar *, int,
                                    const xmlChar **, int, int, const xmlChar **) {
            // The context here is the parser context itself, so the counter is reached through its
            // _private field.
            if (std::strcmp(reinterpret_cast<const char *>(name), "programme") == 0)
                ++*static_cast<long *>(static_cast<xmlParserCtxtPtr>(context)->_private);
        };
        handler.endElementNs = [](void *, const xmlChar *, const xmlChar *, const xmlChar *) {};
        handler.characters = [](void *, const xmlChar *, int) {};
        xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr);
        context->_private = &programmes;
        inPieces([context](const char *data, int size, bool last) { xmlParseChunk(context, data, size, last); });
        xmlFreeParserCtxt(context);
    }
    report(state, programmes);
}
BENCHMARK(BM_Libxml2Sax)->Unit(benchmark::kMillisecond);

// The reader interface pulls from a callback, which hands it the pieces in turn.
void BM_Libxml2Reader(benchmark::State &state)
{
    long programmes = 0;
    for (auto _ : state) {
        programmes = 0;
        struct Source
        {
            qsizetype at = 0;
        } source;
        // The read callback copies the smallest of the requested length, one piece and what
        // remains. At the end, remaining is 0, so it returns 0, which the reader takes as end of
        // input.
        xmlTextReaderPtr reader = xmlReaderForIO(
            [](void *context, char *buffer, int length) {
                auto *from = static_cast<Source *>(context);
                const qsizetype count = qMin(qsizetype(length), qMin(kPiece, guide().size() - from->at));
                std::memcpy(buffer, guide().constData() + from->at, std::size_t(count));
                from->at += count;
                return int(count);
            },
            nullptr, &source, nullptr, nullptr, 0);
        // xmlTextReaderRead returns 1 while nodes remain, 0 at the end and -1 on error, so both
        // stop the loop.
        while (xmlTextReaderRead(reader) == 1) {
            // Only start tags count, because end tags arrive as a separate node type.
            if (xmlTextReaderNodeType(reader) == XML_READER_TYPE_ELEMENT
                && std::strcmp(reinterpret_cast<const char *>(xmlTextReaderConstLocalName(reader)), "programme") == 0)
                ++programmes;
        }
        xmlFreeTextReader(reader);
    }
    report(state, programmes);
}
BENCHMARK(BM_Libxml2Reader)->Unit(benchmark::kMillisecond);

void BM_QXmlStreamReader(benchmark::State &state)
{
    long programmes = 0;
    for (auto _ : state) {
        programmes = 0;
        QXmlStreamReader reader;
        // The last flag is ignored, because the reader just waits for more data until the closing
        // tag arrives.
        inPieces([&reader, &programmes](const char *data, int size, bool) {
            reader.addData(QByteArray(data, size));
            while (!reader.atEnd()) {
                if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"programme")
                    ++programmes;
                // When a piece runs out mid-document, atEnd stays false and readNext keeps
                // failing. Breaking here waits for the next addData, after which reading resumes.
                if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                    break;
            }
        });
    }
    report(state, programmes);
}
BENCHMARK(BM_QXmlStreamReader)->Unit(benchmark::kMillisecond);

} // namespace

// This supplies main, which runs every registered benchmark.
BENCHMARK_MAIN();
