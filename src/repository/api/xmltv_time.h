#pragma once

#include <QtGlobal>

#include <optional>
#include <string_view>

// An XMLTV time ("20250203091500 +0100", "202502030915", "20250203091500 BST") as UTC epoch
// seconds. Seconds may be left out; a time without a zone is UTC, as the format says, and so
// is a zone name not in our short table. None when it is not such a time.
std::optional<qint64> xmltvTime(std::string_view text);
