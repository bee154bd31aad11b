#include "engine/render/RtlRuns.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {

struct CodePoint {
    char32_t cp;
    size_t at, len;  // bytes in the text
};

std::vector<CodePoint> decode(std::string_view s)
{
    std::vector<CodePoint> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (i + len > s.size()) len = 1;  // a cut sequence: keep its bytes as they are
        char32_t cp = len == 1 ? c : c & (0x7Fu >> len);
        for (size_t k = 1; k < len; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        out.push_back({cp, i, len});
        i += len;
    }
    return out;
}

bool runChar(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) || (c >= 0x0660 && c <= 0x0669) ||
           (c >= 0x06F0 && c <= 0x06F9);
}

bool digit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9); }

bool joiner(char32_t c) { return c == '.' || c == ',' || c == ':' || c == '/' || c == '-' || c == ' '; }

} // namespace

std::string reverseLtrRuns(std::string_view utf8)
{
    const std::vector<CodePoint> cps = decode(utf8);
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < cps.size();) {
        // A sign right before a digit belongs to the number.
        const bool sign = (cps[i].cp == '-' || cps[i].cp == '+') && i + 1 < cps.size() && digit(cps[i + 1].cp);
        if (!sign && !runChar(cps[i].cp)) {
            out.append(utf8.substr(cps[i].at, cps[i].len));
            ++i;
            continue;
        }
        size_t end = i + 1;  // one past the run's last run character
        for (size_t j = i + 1; j < cps.size(); ++j) {
            if (runChar(cps[j].cp) || (cps[j].cp == '%' && digit(cps[j - 1].cp))) end = j + 1;
            else if (!joiner(cps[j].cp)) break;
        }
        for (size_t j = end; j-- > i;) out.append(utf8.substr(cps[j].at, cps[j].len));
        i = end;
    }
    return out;
}

// The ISO 15924 script of the first Hebrew or Arabic letter, for shaping;
// null when the text has none (digits, Latin), which then runs left to right:
// shaped right to left, "1500" would read "0051".
const char* rtlScript(std::string_view utf8)
{
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        unsigned cp = c;
        int len = 1;
        if (c >= 0xF0 && i + 3 < utf8.size()) {
            cp = (c & 0x07u) << 18 | (unsigned(utf8[i + 1]) & 0x3Fu) << 12 | (unsigned(utf8[i + 2]) & 0x3Fu) << 6 |
                 (unsigned(utf8[i + 3]) & 0x3Fu);
            len = 4;
        } else if (c >= 0xE0 && i + 2 < utf8.size()) {
            cp = (c & 0x0Fu) << 12 | (unsigned(utf8[i + 1]) & 0x3Fu) << 6 | (unsigned(utf8[i + 2]) & 0x3Fu);
            len = 3;
        } else if (c >= 0xC0 && i + 1 < utf8.size()) {
            cp = (c & 0x1Fu) << 6 | (unsigned(utf8[i + 1]) & 0x3Fu);
            len = 2;
        }
        if (cp >= 0x0590 && cp <= 0x05FF) return "Hebr";
        if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0xFB50 && cp <= 0xFDFF) ||
            (cp >= 0xFE70 && cp <= 0xFEFF))
            return "Arab";
        i += size_t(len);
    }
    return nullptr;
}

std::string rtlShapingText(std::string_view utf8)
{
    return rtlScript(utf8) ? reverseLtrRuns(utf8) : std::string(utf8);
}

} // namespace eng
