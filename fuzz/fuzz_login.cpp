// A login answer, read as the login reads it.
#include "repository/models/record_error.h"
#include "repository/models/user.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // Bodies not read as a login answer end the run here.
    const std::optional<QJsonObject> answer = UserModel::loginAnswerOf(body);
    if (!answer)
        return 0;
    try {
        // Fixed account details stand beside the answer.
        const UserModel user = UserModel::fromJson(answer->toVariantMap(), QStringLiteral("fuzz"),
                                                   QStringLiteral("http://h"), 1);
        // The user-info calls run only when the answer produced user info.
        if (user.userInfo) {
            user.userInfo->standing(0);
            user.userInfo->unlimited();
        }
        user.serverBase();
        // Converts the record to its stored row and reads that row back, as a stored account is
        // read.
        UserModel::fromJson(user.toJson().toVariantMap()); // the stored row read back
    } catch (const RecordFormatError &) {}
    return 0;
}
