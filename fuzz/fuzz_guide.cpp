// A short programme guide answer (get_short_epg).
#include "repository/models/epg.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // fromRawData wraps the fuzzer's bytes without copying; they stay valid for this call.
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // Each parsed entry is written back to JSON so that writing runs too.
    for (const EpgModel &entry : EpgModel::listOfAnswer(body))
        entry.toJson();
    return 0;
}
