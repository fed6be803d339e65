#pragma once

#include <QtGlobal>

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// Undoes a guide body's compression as its pieces arrive. What it is (plain, gzip, xz) is
// told by its first bytes, whatever the headers said: panels and guide sites label them
// loosely. The output goes on in slices of at most kSliceBytes, so a piece that inflates
// tenfold never sits whole in memory; a body that inflates past kMaxBytes (a compression
// bomb) throws XmltvError, as does a compressed stream that is broken or ends early
// (finish()).
class XmltvDecompress
{
public:
    static constexpr std::size_t kSliceBytes = 256 * 1024;
    // Real guides reach about 1 GB.
    static constexpr qint64 kMaxBytes = qint64(8) * 1024 * 1024 * 1024;

    enum class Kind { Unknown, Plain, Gzip, Xz };
    using Sink = std::function<void(const char *data, std::size_t size)>;

    XmltvDecompress();
    ~XmltvDecompress();
    XmltvDecompress(const XmltvDecompress &) = delete;
    XmltvDecompress &operator=(const XmltvDecompress &) = delete;

    void feed(const char *data, std::size_t size, const Sink &out);
    void finish(const Sink &out);

    Kind kind() const { return m_kind; }

private:
    struct Codec;
    void start(const Sink &out);
    void pass(const char *data, std::size_t size, const Sink &out);
    void hand(const char *data, std::size_t size, const Sink &out);

    Kind m_kind = Kind::Unknown;
    QByteArray m_head; // the first bytes, until they tell the kind
    std::unique_ptr<Codec> m_codec;
    qint64 m_produced = 0;
};
