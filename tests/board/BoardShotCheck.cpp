// Reads a screenshot of the board in play and checks the colour class of pixels at canvas points
// (1080 units wide, origin at the centre, y up), so a broken drawing path or a lost sprite fails:
//   board_shot_check FILE.png X Y KIND [X Y KIND ...]
// KIND: black (a black stone), white (a white stone), wood (the bare board), line (a grid line on
// the board), red (last-stone marker, forbidden marker), green (the confirm control), table (the
// dark background around the board), or #rrggbb (that colour, each channel within 24: a screen's
// own panel, button or backdrop).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Rgb {
    int r, g, b;
};

bool Matches(const std::string& kind, Rgb c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    const int luma = (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
    if (kind == "black") return hi < 90;
    if (kind == "white") return lo > 185;
    if (kind == "wood") return c.r > 170 && c.r > c.g && c.g > c.b && c.b < 170 && luma > 150;
    if (kind == "line") return luma < 130 && c.r >= c.b && hi > 40;
    if (kind == "red") return c.r > 150 && c.g < 110 && c.b < 110;
    if (kind == "green") return c.g > c.r + 40 && c.g > c.b + 20;
    if (kind == "table") return luma < 120 && c.r >= c.b && hi > 15;
    if (kind.size() == 7 && kind[0] == '#') {
        const long want = std::strtol(kind.c_str() + 1, nullptr, 16);
        const int r = static_cast<int>(want >> 16 & 0xff), g = static_cast<int>(want >> 8 & 0xff);
        const int b = static_cast<int>(want & 0xff);
        return std::abs(c.r - r) <= 24 && std::abs(c.g - g) <= 24 && std::abs(c.b - b) <= 24;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr, "usage: board_shot_check FILE.png X Y KIND [X Y KIND ...]\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (loaded == nullptr) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], IMG_GetError());
        return 2;
    }
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (image == nullptr) return 2;
    const float ppu = static_cast<float>(image->w) / 1080.0f;
    int failures = 0;
    for (int i = 2; i + 2 < argc; i += 3) {
        const float x = std::strtof(argv[i], nullptr), y = std::strtof(argv[i + 1], nullptr);
        const std::string kind = argv[i + 2];
        const int px = static_cast<int>(static_cast<float>(image->w) * 0.5f + x * ppu);
        const int py = static_cast<int>(static_cast<float>(image->h) * 0.5f - y * ppu);
        if (px < 0 || py < 0 || px >= image->w || py >= image->h) {
            std::fprintf(stderr, "(%g, %g) is outside the %dx%d picture\n", x, y, image->w, image->h);
            ++failures;
            continue;
        }
        const auto* row = static_cast<const Uint8*>(image->pixels) + py * image->pitch;
        const Uint8* p = row + px * 4;
        const Rgb c{p[0], p[1], p[2]};
        const bool ok = Matches(kind, c);
        std::printf("%-5s (%g, %g) pixel (%d, %d) rgb %d %d %d: %s\n", kind.c_str(), x, y, px, py, c.r, c.g,
                    c.b, ok ? "ok" : "WRONG");
        failures += ok ? 0 : 1;
    }
    SDL_FreeSurface(image);
    return failures == 0 ? 0 : 1;
}
