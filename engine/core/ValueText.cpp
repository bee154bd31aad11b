#include "engine/core/ValueText.h"

#include <fmt/format.h>

namespace eng {

std::string floatText(float v) { return fmt::format("{}", v); }

namespace {
// Length of the valid UTF-8 sequence at text[i], 0 when there is none.
size_t utf8Length(std::string_view t, size_t i)
{
    const auto b = [&](size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char c = b(i);
    size_t n = 0;
    unsigned lo = 0x80, hi = 0xBF;  // bounds of the second byte: no overlong forms, surrogates, > U+10FFFF
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else return 0;
    if (i + n > t.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}
} // namespace

std::string printableText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
            ++i;
        } else if (c == '\t') {
            out += '\t';
            ++i;
        } else if (size_t n = c >= 0x80 ? utf8Length(text, i) : 0;
                   n > 0 && !(c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)) {
            // U+0080..U+009F are controls too: U+009B starts a terminal command like ESC [.
            out.append(text.substr(i, n));
            i += n;
        } else {
            out += fmt::format("\\x{:02X}", c);
            ++i;
        }
    }
    return out;
}

std::string byteSizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t kib = 1024, mib = kib * 1024, gib = mib * 1024;
    const auto in = [&](std::uint64_t unit, const char* name) {
        if (bytes % unit == 0) return fmt::format("{} {}", bytes / unit, name);
        // Tenths rounded up, so a size over a limit never reads as the limit itself.
        const std::uint64_t tenths = (bytes * 10 + unit - 1) / unit;
        return fmt::format("{}.{} {}", tenths / 10, tenths % 10, name);
    };
    if (bytes >= gib) return in(gib, "GiB");
    if (bytes >= mib) return in(mib, "MiB");
    if (bytes >= kib) return in(kib, "KiB");
    return fmt::format("{} bytes", bytes);
}

} // namespace eng
