#pragma once
// Text lines rasterised once with SDL2_ttf (DejaVu Sans, regular and bold)
// into one single-channel atlas texture and reused while they stay in it.
// Right-to-left items are shaped right to left (harfbuzz through SDL2_ttf)
// with the script of their first Hebrew or Arabic letter. When the atlas
// fills up it is emptied at the start of the next frame; a line that does not
// fit this frame is skipped for that frame only.
#include "engine/render/UiTextSource.h"

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class GlTextCache : public UiTextSource {
public:
    static constexpr int kAtlasWidth = 2048;
    static constexpr int kAtlasHeight = 1024;

    // `fontDir` holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    explicit GlTextCache(std::string fontDir = "/usr/share/fonts/truetype/dejavu");
    ~GlTextCache() override;
    GlTextCache(const GlTextCache&) = delete;
    GlTextCache& operator=(const GlTextCache&) = delete;

    std::optional<Line> line(const UiDrawItem& item) override;
    // Empties a full atlas; call before batching a frame.
    void beginFrame();
    GLuint texture() const { return texture_; }
    std::size_t cachedLines() const { return lines_.size(); }

private:
    TTF_Font* font(bool bold, int size);
    bool place(int w, int h, int& x, int& y);
    void reset();

    std::string fontDir_;
    bool ttfStarted_ = false;
    bool fontFailed_ = false;
    GLuint texture_ = 0;
    struct FontClose {
        void operator()(TTF_Font* f) const;
    };
    std::map<std::pair<bool, int>, std::unique_ptr<TTF_Font, FontClose>> fonts_;
    std::unordered_map<std::string, Line> lines_;
    // Shelf packing: rows of the height of their first line.
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    bool full_ = false;
    std::vector<unsigned char> scratch_;
};

} // namespace eng
