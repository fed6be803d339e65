/*
 * Scans JSON text once, counting opening brackets outside strings, and refuses it as soon as the
 * depth passes kMaxJsonDepth.
 */
#include "repository/models/json_depth.h"

bool jsonDepthAllowed(const char *data, std::size_t size)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char *p = data, *end = data + size; p < end; ++p) {
        const char c = *p;
        if (inString) {
            // A backslash escapes the next character, so an escaped quote does not end the string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                return false;
        } else if (c == ']' || c == '}') {
            // Surplus closing brackets take depth below zero without a refusal; only opening depth
            // is bounded.
            --depth;
        }
    }
    return true;
}
