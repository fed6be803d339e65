#pragma once

#include <QByteArray>

#include <cstddef>

// How deep lists and objects may nest in anything read from a panel. Panels send a few
// levels (a series' episodes sit four deep); the parsers recurse once per level, so a
// hostile answer thousands of levels deep would overflow the stack. Answers deeper than
// this are refused before any parser sees them.
constexpr int kMaxJsonDepth = 128;

// True when no list or object of the JSON text nests deeper than kMaxJsonDepth. Brackets
// inside strings do not count; the text is not otherwise checked.
bool jsonDepthAllowed(const char *data, std::size_t size);
inline bool jsonDepthAllowed(const QByteArray &text)
{
    return jsonDepthAllowed(text.constData(), std::size_t(text.size()));
}
