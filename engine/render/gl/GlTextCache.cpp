/*
 * Turns a UI item into a rectangle of atlas texels. line() looks the item up by a key of its style
 * and text, and on a miss gets a font, shapes and renders the text, finds room with place() and
 * uploads the coverage. Once room runs out, full_ makes line() answer cached text only, until
 * beginFrame() clears the bookkeeping. Rectangles already handed out are void after that, so it
 * has to run before a frame's first lookup.
 */
#include "engine/render/gl/GlTextCache.h"

#include "engine/core/Log.h"
#include "engine/render/RtlRuns.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The ISO 15924 script of the first Hebrew or Arabic letter, for shaping;
// null when the text has none (digits, Latin), which then runs left to right:
// shaped right to left, "1500" would read "0051".
const char* rtlScript(const std::string& utf8)
{
    // Decodes UTF-8 by hand: bytes D7 90 give 0x17 << 6 | 0x10 = 0x5D0, which is Hebrew. A stray
    // or cut-off byte counts as one character below 0x100, matches no range and still moves the
    // loop on.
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

} // namespace

void GlTextCache::FontClose::operator()(TTF_Font* f) const
{
    if (f) TTF_CloseFont(f);
}

GlTextCache::GlTextCache(std::string fontDir) : fontDir_(std::move(fontDir))
{
    // The texture is made even when this fails, so texture() has a name to bind either way.
    if (TTF_Init() == 0) {
        ttfStarted_ = true;
    } else {
        Log::format("text: SDL2_ttf did not start ({}); labels are not drawn", TTF_GetError());
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Texels no line has written yet must read as zero coverage.
    std::vector<unsigned char> zero(size_t(kAtlasWidth) * kAtlasHeight, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
}

GlTextCache::~GlTextCache()
{
    // Fonts have to close before TTF_Quit; left to member destruction they would close after it.
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
    if (texture_) glDeleteTextures(1, &texture_);
}

TTF_Font* GlTextCache::font(bool bold, int size)
{
    auto key = std::make_pair(bold, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    // One failed open stops further attempts for both faces and every size, while fonts already
    // open are still returned above.
    if (!ttfStarted_ || fontFailed_) return nullptr;
    const std::string path = fontDir_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
        fontFailed_ = true;  // say it once, not every frame
        Log::format("text: cannot open font {} ({}); install fonts-dejavu-core", path, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_.emplace(key, std::unique_ptr<TTF_Font, FontClose>(f));
    return f;
}

// Forgets the layout but leaves the texels, which later uploads overwrite.
void GlTextCache::reset()
{
    lines_.clear();
    shelves_.clear();
    nextShelfY_ = 0;
    full_ = false;
}

void GlTextCache::beginFrame()
{
    if (full_) reset();
}

bool GlTextCache::place(int w, int h, int& x, int& y)
{
    if (w > kAtlasWidth || h > kAtlasHeight) return false;
    for (Shelf& s : shelves_) {
        // A line may use a shelf it fills to at least three quarters: a shelf 20 high takes
        // heights 15 to 20, since 14 * 4 = 56 is below 60. This keeps small text from wasting tall
        // shelves.
        if (h <= s.height && h * 4 >= s.height * 3 && s.x + w <= kAtlasWidth) {
            x = s.x;
            y = s.y;
            // The spare column keeps linear filtering at a line's edge from reaching its
            // neighbour; new shelves leave a spare row likewise.
            s.x += w + 1;
            return true;
        }
    }
    if (nextShelfY_ + h > kAtlasHeight) return false;
    shelves_.push_back({nextShelfY_, h, w + 1});
    x = 0;
    y = nextShelfY_;
    nextShelfY_ += h + 1;
    return true;
}

std::optional<UiTextSource::Line> GlTextCache::line(const UiDrawItem& item)
{
    if (item.text.empty()) return std::nullopt;
    const int size = std::clamp(int(std::lround(item.fontSize)), 4, 256);
    // Bold, right to left, centred "Go" at size 14 becomes "B<114:Go". The first three characters
    // have fixed width and the colon ends the size, so digits in the text cannot be mistaken for
    // it.
    std::string key;
    key.reserve(item.text.size() + 8);
    key += item.bold ? 'B' : 'R';
    key += item.rightToLeft ? '<' : '>';
    key += char('0' + std::clamp(item.align + 1, 0, 2));
    key += std::to_string(size);
    key += ':';
    key += item.text;
    if (auto it = lines_.find(key); it != lines_.end()) return it->second;
    if (full_) return std::nullopt;

    TTF_Font* f = font(item.bold, size);
    if (!f) return std::nullopt;
    const char* script = item.rightToLeft ? rtlScript(item.text) : nullptr;
    // The font object is shared by all lines of its face and size and keeps these settings, so
    // both branches set them each time.
    if (script) {
        TTF_SetFontDirection(f, TTF_DIRECTION_RTL);
        TTF_SetFontScriptName(f, script);
    } else {
        TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(f, "Zzzz");  // unknown: let the shaper guess
    }
    const SDL_Color white{255, 255, 255, 255};
    // Numbers and Latin words keep their reading order in right-to-left text; a
    // label with no right-to-left letter is laid out left to right as it stands.
    const std::string text = script ? reverseLtrRuns(item.text) : item.text;
    SDL_Surface* raw = nullptr;
    if (text.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(f, item.align < 0 ? TTF_WRAPPED_ALIGN_LEFT
                                   : item.align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_CENTER);
        // Wrap width 0 breaks at newlines only.
        raw = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0);
    } else {
        raw = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    if (!raw) return std::nullopt;
    // RGBA32 means the bytes R, G, B, A in memory on any endianness, so coverage is at offset 3 of
    // each pixel.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return std::nullopt;
    const int w = s->w, h = s->h;
    int x = 0, y = 0;
    if (!place(w, h, x, y)) {
        SDL_FreeSurface(s);
        full_ = true;
        return std::nullopt;
    }
    // Alpha only, flipped so the atlas's rows run bottom to top.
    scratch_.resize(size_t(w) * size_t(h));
    const auto* px = static_cast<const unsigned char*>(s->pixels);
    // With h = 3, surface row 0 lands in scratch row 2. The source steps by pitch, which may
    // exceed w * 4, while scratch_ is packed tightly.
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            scratch_[size_t(h - 1 - row) * size_t(w) + size_t(col)] = px[size_t(row) * size_t(s->pitch) + size_t(col) * 4 + 3];
    SDL_FreeSurface(s);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are w bytes with no padding; under the default alignment of 4, a width of 5 would be
    // read as 8 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, scratch_.data());
    Line l;
    l.uv = glm::vec4(float(x) / kAtlasWidth, float(y) / kAtlasHeight, float(x + w) / kAtlasWidth,
                     float(y + h) / kAtlasHeight);
    l.size = glm::vec2(float(w), float(h));
    lines_.emplace(std::move(key), l);
    return l;
}

} // namespace eng
