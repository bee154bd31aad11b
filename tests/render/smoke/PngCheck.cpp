// Checks pixels of a PNG for the windowed smoke test. Each check is one
// argument; coordinates are pixels from the top-left corner:
//   red:X,Y            the pixel is clearly red (r high, g and b low)
//   grey:X,Y           neutral grey of middling brightness
//   light:X0,Y0,X1,Y1  at least 40 near-white pixels inside the rectangle
//   color:X,Y,R,G,B    within 40 of that colour (0..255) in every channel
//   max:X,Y,R,G,B      no channel above that colour's (a darker, pressed look)
// Prints each check's result and the pixel it saw; exits 1 if any fails.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Image {
    int w = 0, h = 0;
    unsigned char* px = nullptr;
    const unsigned char* at(int x, int y) const { return px + (size_t(y) * size_t(w) + size_t(x)) * 4; }
};

bool inside(const Image& im, int x, int y) { return x >= 0 && y >= 0 && x < im.w && y < im.h; }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: png_check FILE.png CHECK...\n");
        return 2;
    }
    Image im;
    int n = 0;
    im.px = stbi_load(argv[1], &im.w, &im.h, &n, 4);
    if (!im.px) {
        std::fprintf(stderr, "png_check: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto colon = arg.find(':');
        const std::string kind = arg.substr(0, colon);
        int v[5] = {0, 0, 0, 0, 0};
        const int got = std::sscanf(arg.c_str() + colon + 1, "%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3], &v[4]);
        bool ok = false;
        std::string seen;
        if ((kind == "red" || kind == "grey") && got == 2 && inside(im, v[0], v[1])) {
            const unsigned char* p = im.at(v[0], v[1]);
            const int r = p[0], g = p[1], b = p[2];
            seen = std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
            if (kind == "red") ok = r > 120 && r > 2 * g && r > 2 * b;
            else ok = std::abs(r - g) < 25 && std::abs(g - b) < 25 && std::abs(r - b) < 30 && r > 50 && r < 235;
        } else if (kind == "color" && got == 5 && inside(im, v[0], v[1])) {
            const unsigned char* p = im.at(v[0], v[1]);
            seen = std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
            ok = std::abs(p[0] - v[2]) <= 40 && std::abs(p[1] - v[3]) <= 40 && std::abs(p[2] - v[4]) <= 40;
        } else if (kind == "max" && got == 5 && inside(im, v[0], v[1])) {
            const unsigned char* p = im.at(v[0], v[1]);
            seen = std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
            ok = p[0] <= v[2] && p[1] <= v[3] && p[2] <= v[4];
        } else if (kind == "light" && got == 4) {
            int count = 0;
            for (int y = v[1]; y < v[3]; ++y)
                for (int x = v[0]; x < v[2]; ++x)
                    if (inside(im, x, y)) {
                        const unsigned char* p = im.at(x, y);
                        if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++count;
                    }
            seen = std::to_string(count) + " light pixels";
            ok = count >= 40;
        } else {
            seen = "bad check or outside the image";
        }
        std::printf("%s %s (%s)\n", ok ? "ok  " : "FAIL", arg.c_str(), seen.c_str());
        failed += ok ? 0 : 1;
    }
    stbi_image_free(im.px);
    return failed ? 1 : 0;
}
