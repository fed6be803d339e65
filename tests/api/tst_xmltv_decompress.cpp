/*
 * Checks that XmltvDecompress tells plain, gzip and xz apart from the leading bytes and hands the
 * sink the same text for each kind. The body is fed in pieces through feed() and closed with
 * finish(), and the result must not depend on the piece size. Local helpers build the compressed
 * bodies directly with zlib and liblzma, and generate a synthetic guide to compress. Bodies that
 * are cut short or damaged must make the decompressor throw XmltvError rather than end quietly.
 */
#include "repository/api/xmltv_decompress.h"
#include "repository/api/xmltv_error.h"

#include <QTest>

#include <lzma.h>
#include <zlib.h>

namespace {

QByteArray gzipped(const QByteArray &plain)
{
    z_stream z{};
    // 16 + MAX_WBITS asks zlib for a gzip header and trailer instead of a zlib wrapper, at level 6
    // with memory level 8.
    if (deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        qFatal("deflateInit2");
    // deflateBound plus a margin leaves room for the whole output, so the single Z_FINISH call
    // below must reach Z_STREAM_END; anything else aborts the run.
    QByteArray out(int(deflateBound(&z, uLong(plain.size()))) + 64, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    z.avail_in = uInt(plain.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        qFatal("deflate");
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

QByteArray xzCompressed(const QByteArray &plain)
{
    QByteArray out(plain.size() + 1024, Qt::Uninitialized);
    size_t written = 0;
    // Preset 1 with a CRC64 check, in one call over the whole buffer; the 1024 spare bytes leave
    // room for the container's headers when the text does not shrink.
    if (lzma_easy_buffer_encode(1, LZMA_CHECK_CRC64, nullptr, reinterpret_cast<const uint8_t *>(plain.constData()),
                                size_t(plain.size()), reinterpret_cast<uint8_t *>(out.data()), &written,
                                size_t(out.size()))
        != LZMA_OK)
        qFatal("lzma_easy_buffer_encode");
    out.truncate(qsizetype(written));
    return out;
}

// The body through a decompressor in pieces of `piece` bytes; throws what it throws.
QByteArray decompressed(const QByteArray &body, qsizetype piece, XmltvDecompress::Kind *kind = nullptr)
{
    XmltvDecompress decompress;
    QByteArray out;
    const auto sink = [&out](const char *data, std::size_t size) {
        // Each call to the sink must stay within kSliceBytes, whatever piece size was fed.
        QVERIFY(size <= XmltvDecompress::kSliceBytes);
        out.append(data, qsizetype(size));
    };
    // The last piece is shorter when the size is not a multiple of piece; an empty body feeds
    // nothing, and only finish runs.
    for (qsizetype at = 0; at < body.size(); at += piece)
        decompress.feed(body.constData() + at, std::size_t(qMin(piece, body.size() - at)), sink);
    decompress.finish(sink);
    if (kind)
        *kind = decompress.kind();
    return out;
}

QByteArray guide()
{
    QByteArray text("<?xml version=\"1.0\"?><tv>");
    for (int i = 0; i < 20000; ++i)
        text += "<programme start=\"20250203090000\" channel=\"c" + QByteArray::number(i % 97) + "\"><title>Programme "
            + QByteArray::number(i) + "</title></programme>\n";
    return text + "</tv>";
}

} // namespace

class TstXmltvDecompress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The kind is told by the first bytes alone; pieces may split the magic itself.
    void undoesEachKind_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        const QByteArray plain = guide();
        QTest::newRow("plain") << plain << int(XmltvDecompress::Kind::Plain);
        QTest::newRow("gzip") << gzipped(plain) << int(XmltvDecompress::Kind::Gzip);
        QTest::newRow("xz") << xzCompressed(plain) << int(XmltvDecompress::Kind::Xz);
        // What gunzip reads as one file: two members one after the other.
        const qsizetype half = plain.size() / 2;
        QTest::newRow("gzip members") << gzipped(plain.left(half)) + gzipped(plain.mid(half))
                                      << int(XmltvDecompress::Kind::Gzip);
    }
    void undoesEachKind()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        // Pieces of 1 and 5 bytes split the magic bytes across feed calls; 4096 bytes and the
        // whole body cover the ordinary cases.
        for (const qsizetype piece : {qsizetype(1), qsizetype(5), qsizetype(4096), body.size()}) {
            XmltvDecompress::Kind found = XmltvDecompress::Kind::Unknown;
            QCOMPARE(decompressed(body, piece, &found), guide());
            QCOMPARE(int(found), kind);
        }
    }

    void passesShortBodiesOn()
    {
        // Five bytes of plain text, and nothing at all, must come out unchanged rather than wait
        // for more bytes to tell the kind.
        QCOMPARE(decompressed("<tv/>", 2), QByteArray("<tv/>"));
        QCOMPARE(decompressed(QByteArray(), 2), QByteArray());
    }

    // A body cut short or damaged throws: nothing it gave so far may be taken as the whole.
    void refusesBrokenBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        const QByteArray gz = gzipped(guide());
        const QByteArray xz = xzCompressed(guide());
        QTest::newRow("gzip cut") << gz.left(gz.size() / 2);
        // A gzip member ends with a 4-byte CRC32 and a 4-byte length; dropping the last 4 bytes
        // leaves the length missing, so the stream must not count as complete.
        QTest::newRow("gzip without its trailer") << gz.left(gz.size() - 4);
        QTest::newRow("xz cut") << xz.left(xz.size() / 2);
        QByteArray damaged = gz;
        // Flips bits in bytes 20 to 59, past the gzip header, so the damage lands in the
        // compressed data and must be caught there or by the checksum.
        for (qsizetype i = 20; i < 60; ++i)
            damaged[i] = char(damaged[i] ^ 0x5a);
        QTest::newRow("gzip damaged") << damaged;
        // The literal is split so the hex escape stops after one byte; the explicit size keeps the
        // embedded zero byte that would otherwise end the string.
        QTest::newRow("xz magic, then nothing sensible") << QByteArray("\xfd"
                                                                       "7zXZ\x00garbage garbage",
                                                                       20);
    }
    void refusesBrokenBodies()
    {
        QFETCH(QByteArray, body);
        // Pieces of 1000 bytes; the exception may come from a feed call or from finish.
        QVERIFY_THROWS_EXCEPTION(XmltvError, decompressed(body, 1000));
    }
};

QTEST_GUILESS_MAIN(TstXmltvDecompress)
#include "tst_xmltv_decompress.moc"
