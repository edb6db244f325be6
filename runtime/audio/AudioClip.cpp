/*
 * Turns WAV bytes into an immutable-size block of 16-bit samples that players can share. Loading a
 * file reads it whole and hands the bytes to the parser, which walks the chunks, collects the
 * format fields and the sample data, and only then validates and decodes. Input that fails a check
 * gives null plus an optional error text. Multi-byte fields are read byte by byte, so parsing
 * depends on neither alignment nor host byte order.
 */
#include "runtime/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace rt {

namespace {

// Reads 1 to 4 bytes, lowest first: 44 AC 00 00 (hex) gives 44100. There is no bounds check here,
// so callers must have proved that at + bytes fits.
std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint32_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}

// The fields of the "fmt " chunk that decoding needs.
struct WavFormat {
    std::uint32_t tag = 0, channels = 0, rate = 0, blockAlign = 0, bits = 0;
};

constexpr std::uint32_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// Reduces one sample to 16 bits by keeping its top bits. The switch relies on the caller having
// accepted only 8, 16, 24 or 32 bits, since any other size would land in the 32-bit branch.
std::int16_t DecodeSample(std::span<const std::uint8_t> b, std::size_t at, const WavFormat& f) {
    switch (f.bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes
            // 0 and 255 becomes 32512.
            return static_cast<std::int16_t>((static_cast<int>(b[at]) - 128) * 256);
        case 16:
            return static_cast<std::int16_t>(static_cast<std::uint16_t>(Le(b, at, 2)));
        case 24:
            // Skipping the first byte drops the lowest 8 of the 24 bits.
            return static_cast<std::int16_t>(static_cast<std::uint16_t>(Le(b, at + 1, 2)));
        default: {  // 32 bits: integer or float
            const std::uint32_t raw = Le(b, at, 4);
            if (f.tag == kFloat) {
                float value;
                std::memcpy(&value, &raw, sizeof value);
                // Clamping does not remove a NaN, and rounding one has no defined result, so it
                // becomes silence; infinities do too.
                if (!std::isfinite(value)) value = 0.0f;
                return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
            }
            return static_cast<std::int16_t>(static_cast<std::uint16_t>(raw >> 16));
        }
    }
}

}  // namespace

// Raising both values to at least 1 keeps Frames() and Length() from dividing by zero.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      channels_(std::max(1, channels)),
      sampleRate_(std::max(1, sampleRate)),
      samples_(std::move(samples)) {}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(Frames()) / static_cast<double>(sampleRate_));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<std::int16_t> samples) {
    return std::make_shared<AudioClip>(std::move(name), channels, sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                   std::string* error) {
    // Uses name for the message, so name must not be moved from until the last failure check is
    // behind.
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        if (error) *error = name + ": " + why;
        return nullptr;
    };
    // The size test comes first because both comparisons read within the first 12 bytes. The RIFF
    // size field at offset 4 is ignored.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail("not a RIFF/WAVE file");
    }
    // Walk the chunks; sizes are checked against what is really there, so a truncated or
    // lying header can never read past the end.
    WavFormat format;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    // A chunk header takes 8 bytes, a 4-byte id and a size; fewer leftover bytes end the walk
    // without an error.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        const std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            if (available < 16) return fail("format chunk too short");
            format.tag = Le(bytes, body, 2);
            format.channels = Le(bytes, body + 2, 2);
            format.rate = Le(bytes, body + 4, 4);
            format.blockAlign = Le(bytes, body + 12, 2);
            format.bits = Le(bytes, body + 14, 2);
            // The extensible form keeps the real encoding in the first two bytes of its sub-format
            // id, at offset 24, hence the need for 26 bytes.
            if (format.tag == kExtensible && available >= 26) format.tag = Le(bytes, body + 24, 2);
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // This is a view into the caller's bytes, not a copy. Decoding waits until the walk
            // ends, so the format chunk may also follow the data.
            data = bytes.subspan(body, available);
            haveData = true;
        }
        // A 5-byte body advances by 6. The padding may put the position one past the end, which
        // the loop condition handles.
        at = body + available + (available & 1u);  // chunks are padded to even sizes
    }
    if (!haveFormat) return fail("no format chunk");
    if (!haveData) return fail("no data chunk");
    if (format.tag != kPcm && format.tag != kFloat)
        return fail("unsupported encoding " + std::to_string(format.tag));
    if (format.channels < 1 || format.channels > 2)
        return fail("unsupported channel count " + std::to_string(format.channels));
    if (format.rate < 1000 || format.rate > 384000)
        return fail("unsupported sample rate " + std::to_string(format.rate));
    const bool bitsOk = format.tag == kFloat ? format.bits == 32
                                             : (format.bits == 8 || format.bits == 16 || format.bits == 24 ||
                                                format.bits == 32);
    if (!bitsOk) return fail("unsupported sample size " + std::to_string(format.bits));
    const std::uint32_t bytesPerSample = format.bits / 8;
    // Decoding steps by bytesPerSample alone, so samples stored in wider slots would be misread.
    // 16-bit stereo must give 4; 24-bit stereo in 4-byte slots gives 8 instead of 6 and is
    // refused.
    if (format.blockAlign != bytesPerSample * format.channels) return fail("inconsistent block alignment");

    // Rounds down to whole frames: 10 bytes of 16-bit stereo give 4 samples and the last 2 bytes
    // are dropped. Empty data yields a clip with no frames, not a failure.
    const std::size_t samples = data.size() / bytesPerSample / format.channels * format.channels;
    std::vector<std::int16_t> pcm(samples);
    for (std::size_t i = 0; i < samples; ++i) pcm[i] = DecodeSample(data, i * bytesPerSample, format);
    return FromSamples(std::move(name), static_cast<int>(format.channels), static_cast<int>(format.rate),
                       std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot open";
        return nullptr;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return FromWavBytes(std::filesystem::path(path).stem().string(), bytes, error);
}

}  // namespace rt
