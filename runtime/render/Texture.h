#pragma once
// GPU (or software) textures owned by a render device, and their cache by file and size.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

// A rectangle of a texture's pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The largest rectangle of `width` x `height` 32-bit pixels (rows `pitch` bytes apart) in
// which every pixel has all the bits of `alphaMask` set, that is, is fully opaque.
PixelRect LargestOpaqueRect(const void* pixels, int width, int height, int pitch, std::uint32_t alphaMask);

// A texture of one render device. Meshes point at it; the device frees it.
class Texture {
public:
    Texture(SDL_Texture* native, int width, int height)
        : native_(native), width_(width), height_(height), serial_(NextSerial()) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* Native() const { return native_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Unique for the life of the program, unlike the address, which a later texture may reuse.
    std::uint64_t Serial() const { return serial_; }
    // Where the texture is fully opaque (found once when it is made; empty when unknown), so
    // the software renderer can copy that part instead of blending it.
    const PixelRect& OpaqueRect() const { return opaque_; }
    void SetOpaqueRect(const PixelRect& r) { opaque_ = r; }
    std::size_t Bytes() const {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    }

private:
    static std::uint64_t NextSerial() {
        static std::uint64_t next = 0;
        return ++next;
    }
    SDL_Texture* native_;
    int width_, height_;
    std::uint64_t serial_;
    PixelRect opaque_;
};

// Textures made from image files, keyed by (file, pixel size). An SVG is rasterized at
// exactly the size it is drawn for its first few sizes (so the software renderer can
// copy it pixel for pixel), and beyond that at the bucket at or above the size, so an
// image whose size animates does not make a texture per frame. PNGs are loaded once at
// their own size. Textures not used for a while are freed at the end of a frame.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // For an offscreen software target (ARGB8888): textures are made in that format and
    // streaming, so their pixels can be read in place.
    void SetSoftwareTarget(bool on) { softwareTarget_ = on; }

    // The texture for `file` drawn at about (pixelWidth, pixelHeight); nullptr when the
    // file cannot be read or rasterized, is larger than kMaxImageFileBytes, or is a PNG of
    // more than kMaxImageSide pixels a side (each logged once per file). An image that comes
    // out fully transparent (a cut-off SVG, one the rasterizer cannot read) is drawn, and
    // logged once.
    Texture* Get(const std::string& file, int pixelWidth, int pixelHeight);

    // What one image file may be and expand to: the file's bytes, and a PNG's pixels a side
    // (an SVG is rasterized at most this size too).
    static constexpr std::uintmax_t kMaxImageFileBytes = 16u << 20;
    static constexpr int kMaxImageSide = 4096;

    // Frees textures unused for `maxIdleFrames` frames; call once per frame.
    void EndFrame(int maxIdleFrames = 300);
    void Clear();

    std::size_t Bytes() const { return bytes_; }
    std::size_t Count() const { return entries_.size(); }

    // The bucket a pixel length falls in: steps of at most a quarter, capped at 4096.
    static int Bucket(int pixels);
    // Exact sizes kept per file before sizes go to buckets.
    static constexpr int kExactSizesPerFile = 4;

private:
    struct Entry {
        std::unique_ptr<Texture> texture;  // null when loading failed
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    bool softwareTarget_ = false;
    std::map<std::tuple<std::string, int, int>, Entry> entries_;
    std::map<std::string, int> exactCount_;  // exact-size textures made per file
    std::set<std::string> refused_;          // files over the caps, logged once
    std::set<std::string> reportedEmpty_;    // files that came out transparent, logged once
    std::uint64_t frame_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace rt
