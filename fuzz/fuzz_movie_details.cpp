// A movie's details answer (get_vod_info).
#include "repository/models/movie_detail.h"
#include "repository/models/record_error.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // Reading and writing back both run on every input.
    try {
        MovieDetail::fromJsonBytes(body).toJson();
    } catch (const RecordFormatError &) {}
    return 0;
}
