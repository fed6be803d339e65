/*
 * Works out whether a guide body is plain, gzip or xz from its first bytes, then streams it to the
 * sink either unchanged or through zlib or liblzma. feed() keeps pieces in m_head until six bytes
 * (the xz signature's length) have arrived. start() then picks the kind, creates the Codec and
 * replays the kept head through pass(), and later pieces go to pass() directly. Every output piece
 * goes through hand(), which counts the running total against kMaxBytes. finish() must come after
 * the last feed(): it flushes a head that never reached six bytes, requires gzip to have reached
 * its end, and drains xz.
 */
#include "repository/api/xmltv_decompress.h"

#include "repository/api/xmltv_error.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <utility>

namespace {
constexpr std::array<unsigned char, 2> kGzipMagic{0x1f, 0x8b};
constexpr std::array<unsigned char, 6> kXzMagic{0xfd, '7', 'z', 'X', 'Z', 0x00};
// An xz stream of the highest preset needs 64 MB of dictionary; more is not a guide's.
constexpr uint64_t kXzMemoryLimit = 128 * 1024 * 1024;

// The bytes are compared as unsigned char because QByteArray's char may be signed, and a signature
// byte above 0x7f would then never match. A head shorter than the signature never matches.
template<std::size_t N>
bool startsWith(const QByteArray &head, const std::array<unsigned char, N> &magic)
{
    if (std::size_t(head.size()) < N)
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<unsigned char>(head[qsizetype(i)]) != magic[i])
            return false;
    }
    return true;
}
} // namespace

// Holds a zlib stream or an lzma stream, whichever `gzip` selects, and the destructor ends only
// that one. The single `slice` buffer is reused for every decoding round, so the data pointer a
// sink receives is valid only during that call.
struct XmltvDecompress::Codec
{
    z_stream zlib{};
    lzma_stream xz = LZMA_STREAM_INIT;
    bool gzip = false;
    bool ended = false; // the compressed stream reached its end
    std::array<char, kSliceBytes> slice{};

    ~Codec()
    {
        if (gzip)
            inflateEnd(&zlib);
        else
            lzma_end(&xz);
    }
};

XmltvDecompress::XmltvDecompress() = default;
XmltvDecompress::~XmltvDecompress() = default;

void XmltvDecompress::feed(const char *data, std::size_t size, const Sink &out)
{
    // Example: a 3-byte piece is only kept; a following 100-byte piece makes 103 kept bytes, so
    // start() decides the kind and passes all 103.
    if (m_kind == Kind::Unknown) {
        m_head.append(data, qsizetype(size));
        if (m_head.size() < qsizetype(kXzMagic.size()))
            return;
        start(out);
        return;
    }
    pass(data, size, out);
}

void XmltvDecompress::start(const Sink &out)
{
    if (startsWith(m_head, kGzipMagic)) {
        m_kind = Kind::Gzip;
        m_codec = std::make_unique<Codec>();
        m_codec->gzip = true;
        // 16 + window bits: gzip framing only.
        if (inflateInit2(&m_codec->zlib, 16 + MAX_WBITS) != Z_OK)
            throw XmltvError("could not start reading a gzip guide");
    } else if (startsWith(m_head, kXzMagic)) {
        m_kind = Kind::Xz;
        m_codec = std::make_unique<Codec>();
        if (lzma_stream_decoder(&m_codec->xz, kXzMemoryLimit, LZMA_CONCATENATED) != LZMA_OK)
            throw XmltvError("could not start reading an xz guide");
    } else {
        m_kind = Kind::Plain;
    }
    // The head is taken out of m_head before it is passed, so its buffer is released.
    const QByteArray head = std::exchange(m_head, QByteArray());
    pass(head.constData(), std::size_t(head.size()), out);
}

void XmltvDecompress::pass(const char *data, std::size_t size, const Sink &out)
{
    if (m_kind == Kind::Plain) {
        // A plain body is still cut into slices, so the sink never gets more than kSliceBytes at
        // once: a 600 KiB piece goes out as 256, 256 and 88 KiB.
        for (std::size_t at = 0; at < size; at += kSliceBytes)
            hand(data + at, std::min(kSliceBytes, size - at), out);
        return;
    }
    Codec &codec = *m_codec;
    if (codec.gzip) {
        z_stream &z = codec.zlib;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        z.avail_in = uInt(size);
        // Each round fills the slice at most once and hands it on, so a piece that inflates
        // greatly is delivered one slice at a time.
        while (z.avail_in > 0) {
            if (codec.ended) {
                // Several gzip members one after the other make one body (as gunzip reads them).
                if (inflateReset(&z) != Z_OK)
                    throw XmltvError("the gzip guide is broken");
                codec.ended = false;
            }
            z.next_out = reinterpret_cast<Bytef *>(codec.slice.data());
            z.avail_out = uInt(codec.slice.size());
            const int result = inflate(&z, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
                throw XmltvError("the gzip guide is broken");
            hand(codec.slice.data(), codec.slice.size() - z.avail_out, out);
            // This is set from this round's result, so when another gzip member follows in the
            // same input, the next round resets the inflater before decoding it; when the input
            // ends exactly at a member's end, the reset happens on the next feed.
            codec.ended = result == Z_STREAM_END;
            // Z_BUF_ERROR with output room left means inflate could make no progress, so the loop
            // stops rather than spin.
            if (result == Z_BUF_ERROR && z.avail_out > 0)
                break;
        }
        return;
    }
    lzma_stream &xz = codec.xz;
    xz.next_in = reinterpret_cast<const uint8_t *>(data);
    xz.avail_in = size;
    // The decoder was opened with LZMA_CONCATENATED, so several xz streams in a row are read as
    // one body.
    while (xz.avail_in > 0) {
        xz.next_out = reinterpret_cast<uint8_t *>(codec.slice.data());
        xz.avail_out = codec.slice.size();
        const lzma_ret result = lzma_code(&xz, LZMA_RUN);
        if (result != LZMA_OK && result != LZMA_STREAM_END)
            throw XmltvError("the xz guide is broken");
        hand(codec.slice.data(), codec.slice.size() - xz.avail_out, out);
        if (result == LZMA_STREAM_END)
            break;
    }
}

void XmltvDecompress::finish(const Sink &out)
{
    // Fewer than six bytes ever arrived, including none at all; an empty body reaches the sink not
    // even once, since hand() skips empty pieces.
    if (m_kind == Kind::Unknown) {
        // Too short to be compressed: whatever came is the body.
        m_kind = Kind::Plain;
        const QByteArray head = std::exchange(m_head, QByteArray());
        hand(head.constData(), std::size_t(head.size()), out);
        return;
    }
    if (m_kind == Kind::Plain)
        return;
    Codec &codec = *m_codec;
    if (codec.gzip) {
        // The last member must have reported Z_STREAM_END; otherwise the input was cut short.
        if (!codec.ended)
            throw XmltvError("the gzip guide ended early");
        return;
    }
    lzma_stream &xz = codec.xz;
    // LZMA_FINISH is repeated so that output which did not fit in one slice is drained. A round
    // that produces nothing without reaching the end means the input stopped early, and the loop
    // throws instead of repeating forever.
    for (;;) {
        xz.next_out = reinterpret_cast<uint8_t *>(codec.slice.data());
        xz.avail_out = codec.slice.size();
        const lzma_ret result = lzma_code(&xz, LZMA_FINISH);
        hand(codec.slice.data(), codec.slice.size() - xz.avail_out, out);
        if (result == LZMA_STREAM_END)
            return;
        if (result != LZMA_OK || xz.avail_out == codec.slice.size())
            throw XmltvError("the xz guide ended early");
    }
}

// Every output piece passes through here. Empty pieces are dropped, and the total is checked
// before the sink sees the piece, so the piece that crosses kMaxBytes is never delivered.
void XmltvDecompress::hand(const char *data, std::size_t size, const Sink &out)
{
    if (size == 0)
        return;
    m_produced += qint64(size);
    if (m_produced > kMaxBytes)
        throw XmltvError("the guide is larger than any real guide");
    out(data, size);
}
