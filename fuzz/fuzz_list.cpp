// A full content list: the streaming reader, fed in pieces whose size the input picks, and
// each item read as the record of the list (the first byte picks the kind).
#include "repository/api/json_list_reader.h"
#include "repository/models/category.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"
#include "repository/models/record_error.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int kind = data[0] % 4;
    const std::size_t piece = 1 + data[1] % 64;
    const char *body = reinterpret_cast<const char *>(data + 2);
    const std::size_t length = size - 2;
    const JsonListReader::OnItem onItem = [kind](QVariantMap &&item) {
        try {
            switch (kind) {
            case 0:
                ChannelLive::fromJson(item).toJson();
                break;
            case 1:
                ChannelMovie::fromJson(item).toJson();
                break;
            case 2:
                ChannelSerie::fromJson(item).toJson();
                break;
            default:
                CategoryModel::fromJson(item).toJson();
            }
        } catch (const RecordFormatError &) {}
    };
    JsonListReader reader;
    try {
        for (std::size_t at = 0; at < length; at += piece)
            reader.feed(body + at, std::min(piece, length - at), onItem);
        reader.finish();
    } catch (const JsonListError &) {}
    return 0;
}
