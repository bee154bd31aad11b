// Preferences parser: any bytes must parse or be refused, never crash. What
// parses must round-trip: written, read back, the same entries (floats by
// bits); and the written text stays within what the reader accepts.
#include "engine/prefs/internal/PreferenceFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

bool sameEntries(eng::PreferenceEntries a, eng::PreferenceEntries b)
{
    auto byKey = [](const auto& x, const auto& y) { return x.first < y.first; };
    std::sort(a.begin(), a.end(), byKey);
    std::sort(b.begin(), b.end(), byKey);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].first != b[i].first || a[i].second.index() != b[i].second.index()) return false;
        if (const float* f = std::get_if<float>(&a[i].second)) {
            const float g = std::get<float>(b[i].second);
            if (std::memcmp(f, &g, sizeof g) != 0) return false;
        } else if (a[i].second != b[i].second) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Status = eng::PreferenceFile::ReadResult::Status;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto first = eng::PreferenceFile::parse(text);
    if (first.status != Status::Loaded) return 0;
    const std::string written = eng::PreferenceFile::serialize(first.entries);
    if (written.size() > eng::PreferenceFile::maxFileBytes) return 0;  // the writer would refuse it
    const auto back = eng::PreferenceFile::parse(written);
    if (back.status != Status::Loaded || !sameEntries(first.entries, back.entries)) __builtin_trap();
    if (eng::PreferenceFile::serialize(back.entries) != written) __builtin_trap();  // stable once written
    return 0;
}
