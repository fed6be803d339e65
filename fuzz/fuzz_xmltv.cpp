// A programme guide body (xmltv.php or any guide address): decompressed by its magic bytes and
// read as it arrives. The first byte picks the piece size, so that pieces split tokens,
// compressed blocks and multi-byte characters in every way.
#include "repository/api/xmltv_decompress.h"
#include "repository/api/xmltv_error.h"
#include "repository/api/xmltv_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = std::size_t(data[0]) * 16 + 1;
    const char *body = reinterpret_cast<const char *>(data + 1);
    const std::size_t length = size - 1;
    try {
        XmltvDecompress decompress;
        XmltvReader reader(
            QStringLiteral("fr"), [](XmltvChannel &&channel) { (void)channel.displayNames.size(); },
            [](XmltvProgramme &&programme) { (void)programme.title.size(); });
        const auto intoReader = [&reader](const char *text, std::size_t count) { reader.feed(text, count); };
        for (std::size_t at = 0; at < length; at += piece)
            decompress.feed(body + at, std::min(piece, length - at), intoReader);
        decompress.finish(intoReader);
        reader.finish();
    } catch (const XmltvError &) {}
    return 0;
}
