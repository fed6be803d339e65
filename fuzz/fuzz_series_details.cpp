// A series' details answer (get_series_info): seasons, episodes by season, info.
#include "repository/models/record_error.h"
#include "repository/models/serie_details.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        SerieDetails::fromJsonBytes(body).toJson();
    } catch (const RecordFormatError &) {}
    return 0;
}
