#include "runtime/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <vector>

#include "runtime/render/RenderSupport.h"
#include "runtime/render/Sprite.h"

namespace rt {

Texture::~Texture() {
    if (native_) SDL_DestroyTexture(native_);
}

PixelRect LargestOpaqueRect(const void* pixels, int width, int height, int pitch, std::uint32_t alphaMask) {
    PixelRect best;
    if (!pixels || width <= 0 || height <= 0 || alphaMask == 0) return best;
    // Row by row, the run of opaque pixels ending at this row in each column is a histogram;
    // its largest rectangle (a stack of rising bars) is the best one ending at this row.
    std::vector<int> run(static_cast<size_t>(width) + 1, 0);
    std::vector<int> stack;
    stack.reserve(static_cast<size_t>(width) + 1);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width; ++x) {
            int& r = run[static_cast<size_t>(x)];
            r = (row[x] & alphaMask) == alphaMask ? r + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= width; ++x) {
            const int h = run[static_cast<size_t>(x)];  // run[width] stays 0 and empties the stack
            while (!stack.empty() && run[static_cast<size_t>(stack.back())] >= h) {
                const int top = run[static_cast<size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (top * (x - left) > best.w * best.h) best = {left, y - top + 1, x - left, top};
            }
            stack.push_back(x);
        }
    }
    return best;
}

int TextureCache::Bucket(int pixels) {
    pixels = std::clamp(pixels, 1, 4096);
    if (pixels <= 16) return 16;
    // Powers of two split in quarters: 16, 20, 24, 28, 32, 40, 48, 56, 64, 80 ...
    int base = 16;
    while (base * 2 <= pixels) base *= 2;
    const int step = base / 4;
    const int bucket = ((pixels + step - 1) / step) * step;
    return std::min(bucket, 4096);
}

namespace {

bool EndsWith(const std::string& s, const char* suffix) {
    const size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// What is known of an image file before it is decoded.
struct ImageCheck {
    std::string refused;  // why it is not decoded at all; empty when it may be
    bool cutOff = false;  // an SVG without its closing tag
    bool shapes = false;  // an SVG with an element that draws (so a clear result is by design)
};

// Decoders read the whole file, a PNG expands to its header's size whatever the file's, and an
// SVG's entities would expand without bound if a parser ever followed them: all checked before
// decoding. A cut-off SVG still parses, so it is noted here to explain what it draws.
ImageCheck CheckImage(const std::string& file) {
    ImageCheck check;
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (!ec && bytes > TextureCache::kMaxImageFileBytes) {
        check.refused = std::to_string(bytes) + " bytes, more than the " +
                        std::to_string(TextureCache::kMaxImageFileBytes) + " an image may have";
        return check;
    }
    if (!EndsWith(file, ".svg")) {
        float w = 0, h = 0;
        if (ReadImageNativeSize(file, w, h) &&
            (w > TextureCache::kMaxImageSide || h > TextureCache::kMaxImageSide))
            check.refused = std::to_string(static_cast<long long>(w)) + " x " +
                            std::to_string(static_cast<long long>(h)) + " pixels, more than " +
                            std::to_string(TextureCache::kMaxImageSide) + " a side";
        return check;
    }
    std::string text;
    if (!render::ReadTextFile(file, text)) return check;  // the decoder reports it
    if (text.find("<!ENTITY") != std::string::npos) {
        check.refused = "it declares XML entities (an entity bomb grows without bound when expanded)";
        return check;
    }
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    check.cutOff = end == std::string::npos || end < 5 || text.compare(end - 5, 6, "</svg>") != 0;
    for (const char* shape : {"<path", "<rect", "<circle", "<ellipse", "<line", "<polyline", "<polygon"})
        check.shapes = check.shapes || text.find(shape) != std::string::npos;
    return check;
}

// True when a surface with an alpha channel has no pixel that is not fully transparent.
bool FullyTransparent(SDL_Surface* surface) {
    if (surface->format->BytesPerPixel != 4 || surface->format->Amask == 0) return false;
    if (SDL_LockSurface(surface) != 0) return false;
    bool clear = true;
    const std::uint32_t mask = surface->format->Amask;
    for (int y = 0; y < surface->h && clear; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if (row[x] & mask) {
                clear = false;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    return clear;
}

SDL_Surface* LoadSurface(const std::string& file, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* surface = nullptr;
    if (EndsWith(file, ".svg")) {
        surface = IMG_LoadSizedSVG_RW(rw, width, height);
    } else {
        surface = IMG_Load_RW(rw, 0);
    }
    SDL_RWclose(rw);
    return surface;
}

}  // namespace

Texture* TextureCache::Get(const std::string& file, int pixelWidth, int pixelHeight) {
    const bool vector = EndsWith(file, ".svg");
    const int ew = std::clamp(pixelWidth, 1, 4096), eh = std::clamp(pixelHeight, 1, 4096);
    auto key = std::make_tuple(file, vector ? ew : 0, vector ? eh : 0);
    auto it = entries_.find(key);
    if (it == entries_.end() && vector) {
        int& made = exactCount_[file];
        if (made >= kExactSizesPerFile) {
            key = std::make_tuple(file, Bucket(pixelWidth), Bucket(pixelHeight));
            it = entries_.find(key);
        } else {
            ++made;
        }
    }
    if (it == entries_.end()) {
        if (refused_.count(file)) return nullptr;
        const ImageCheck check = CheckImage(file);
        if (!check.refused.empty()) {
            render::Log(render::LogLevel::Error, "image " + file + " not drawn: " + check.refused);
            refused_.insert(file);
            return nullptr;
        }
        const int bw = std::get<1>(key), bh = std::get<2>(key);
        Entry entry;
        SDL_Surface* surface = LoadSurface(file, bw, bh);
        if (surface && softwareTarget_ && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
            // In the target's format, SDL's software renderer blends with its fast blender and
            // opaque parts can be copied row by row.
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            if (converted) {
                SDL_FreeSurface(surface);
                surface = converted;
            }
        }
        if (!surface) {
            render::Log(render::LogLevel::Error,
                        "cannot read image " + file + ": " + std::string(SDL_GetError()));
        } else {
            // A clear result is by design for a complete SVG of shapes (a touch area); otherwise
            // the image is damaged, and would draw nothing without a word.
            const bool clear = vector && FullyTransparent(surface);
            if ((check.cutOff || (clear && !check.shapes)) && reportedEmpty_.insert(file).second)
                render::Log(
                    render::LogLevel::Warning,
                    "image " + file + (clear ? " came out empty" : " is drawn only in part") +
                        (check.cutOff ? ": it is cut off (no closing </svg>)" : ": it has nothing to draw"));
            SDL_Texture* native = nullptr;
            if (softwareTarget_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
                // Streaming, so the device can read the pixels in place (a software texture's lock
                // is its own pixels).
                native = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           surface->w, surface->h);
                if (native && SDL_UpdateTexture(native, nullptr, surface->pixels, surface->pitch) != 0) {
                    SDL_DestroyTexture(native);
                    native = nullptr;
                }
            }
            if (!native) native = SDL_CreateTextureFromSurface(renderer_, surface);
            if (native) {
                SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
                entry.texture = std::make_unique<Texture>(native, surface->w, surface->h);
                if (surface->format->BytesPerPixel == 4 && SDL_LockSurface(surface) == 0) {
                    entry.texture->SetOpaqueRect(LargestOpaqueRect(surface->pixels, surface->w, surface->h,
                                                                   surface->pitch, surface->format->Amask));
                    SDL_UnlockSurface(surface);
                }
                bytes_ += entry.texture->Bytes();
            } else {
                render::Log(render::LogLevel::Error,
                            "cannot make a texture of " + file + ": " + std::string(SDL_GetError()));
            }
            SDL_FreeSurface(surface);
        }
        it = entries_.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture.get();
}

void TextureCache::EndFrame(int maxIdleFrames) {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Failed loads stay so the error is logged once; idle textures go.
        if (it->second.texture && frame_ - it->second.lastUsed > static_cast<std::uint64_t>(maxIdleFrames)) {
            bytes_ -= it->second.texture->Bytes();
            if (auto c = exactCount_.find(std::get<0>(it->first)); c != exactCount_.end() && c->second > 0)
                --c->second;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    entries_.clear();
    exactCount_.clear();
    refused_.clear();
    reportedEmpty_.clear();
    bytes_ = 0;
}

}  // namespace rt
