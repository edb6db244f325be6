/*
 * Synthesizes sounds from sines, noise and short feedback loops, and writes them as 16-bit WAV
 * files. The generators return mono samples; Buffer::Mix adds these into an interleaved mono or
 * stereo buffer, which can then be faded, normalized and passed to WriteWav. Sums may exceed 1
 * while mixing, so Normalize belongs after the last step that changes levels; otherwise WriteWav
 * clips the peaks. Noise comes from explicit seeds, so the same arguments give the same sound.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Rounds down, and treats a negative length as empty.
std::size_t FramesFor(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate);
}

// Two-pole resonator, the building block of the wooden click.
struct Resonator {
    // y1 and y2 are the last two outputs, so a resonator carries its ringing from step to step. It
    // serves one mode of one sound and must be stepped once per frame.
    double a1, a2, gain;
    double y1 = 0, y2 = 0;
    Resonator(double freq, double decaySeconds) {
        // The factor by which the ringing shrinks per frame: after decaySeconds it is down to 1/e.
        // The decay must be positive, which keeps r below 1 and the feedback from growing.
        const double r = std::exp(-1.0 / (decaySeconds * kSampleRate));
        a1 = 2.0 * r * std::cos(kTwoPi * freq / kSampleRate);
        a2 = -r * r;
        gain = 1.0 - r;
    }
    double Step(double x) {
        const double y = gain * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Writes the low byte first whatever the byte order of the machine: 0x1234 in two bytes becomes 34
// 12.
void PutLe(std::FILE* f, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFFu), f);
}

}  // namespace

Buffer::Buffer(int channelCount, double seconds)
    : channels(channelCount), data(FramesFor(seconds) * static_cast<std::size_t>(channelCount), 0.0f) {}

// Adds to what is already there, so voices can be layered in any order. `start` counts frames, not
// samples.
void Buffer::Mix(const std::vector<float>& mono, std::size_t start, float gain, float pan, bool wrap) {
    const std::size_t frames = Frames();
    if (frames == 0) return;
    // Constant-power pan keeps a centred voice as loud as a panned one.
    const double angle = (static_cast<double>(pan) + 1.0) * std::numbers::pi / 4.0;
    // A mono buffer ignores the pan and takes the full gain.
    const float left = channels == 2 ? static_cast<float>(std::cos(angle)) * gain : gain;
    const float right = static_cast<float>(std::sin(angle)) * gain;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        std::size_t frame = start + i;
        if (frame >= frames) {
            if (!wrap) break;
            // The remainder also copes with a voice longer than the buffer: with 100 frames and
            // start 95, sample 10 lands on frame 5.
            frame %= frames;
        }
        if (channels == 2) {
            data[2 * frame] += mono[i] * left;
            data[2 * frame + 1] += mono[i] * right;
        } else {
            data[frame] += mono[i] * left;
        }
    }
}

void Buffer::FadeOut(double seconds) {
    const std::size_t frames = Frames();
    const std::size_t fade = std::min(frames, FramesFor(seconds));
    for (std::size_t i = 0; i < fade; ++i) {
        // `i` counts back from the end, so the last frame becomes exactly 0. A fade of four frames
        // ends in 0.75, 0.5, 0.25, 0.
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        for (int ch = 0; ch < channels; ++ch)
            data[(frames - 1 - i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)] *=
                gain;
    }
}

void Buffer::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : data) loudest = std::max(loudest, std::fabs(s));
    // Silence has no peak to scale, and dividing by it would fail.
    if (loudest <= 0.0f) return;
    // Raises quiet buffers as well as lowering loud ones. One factor for all channels keeps the
    // stereo balance.
    const float scale = peak / loudest;
    for (float& s : data) s *= scale;
}

float Noise::Next() {
    // A xorshift generator: a state of 0 would stay 0 for good, so the state must be nonzero.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The upper 24 bits, which a float holds exactly, are scaled to the range from -1 up to but
    // not including 1.
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
}

double NoteHz(int midi) {
    // Note 69 is 440 Hz and twelve steps double it, so 81 is 880 Hz and 57 is 220 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Karplus-Strong string: one period of noise circulates in a delay line and is averaged a little
// on each round, so it settles into a pitched tone whose high partials die first.
std::vector<float> Pluck(double freq, double seconds, float brightness, std::uint32_t seed) {
    std::vector<float> out(FramesFor(seconds));
    // The pitch comes from a whole number of frames, so it is only close to `freq`, and less exact
    // for high notes. At least two frames are needed for the averaging to have a neighbour.
    const auto period = std::max<std::size_t>(2, static_cast<std::size_t>(kSampleRate / freq));
    std::vector<float> line(period);
    Noise noise(seed);
    // A softened noise burst: a fingertip rather than a hammer; duller strings smooth it more.
    for (float& s : line) s = noise.Next();
    // Brightness 1 gives two passes, 0.5 gives four and 0 gives six.
    const int smoothing = 2 + static_cast<int>((1.0f - std::clamp(brightness, 0.0f, 1.0f)) * 4.0f);
    for (int pass = 0; pass < smoothing; ++pass) {
        // Starting from the last sample makes the smoothing circular, so the line has no jump
        // where it repeats.
        float previous = line.back();
        for (float& s : line) {
            previous = 0.5f * (previous + s);
            s = previous;
        }
    }
    // Multiplies a sum of two samples, so the gain per round is twice this: 0.993 for the dullest
    // string, 0.999 for the brightest. It must stay below 0.5 or the note would not die away.
    const float damping = 0.4965f + 0.003f * std::clamp(brightness, 0.0f, 1.0f);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t next = (pos + 1) % period;
        const float sample = line[pos];
        line[pos] = damping * (line[pos] + line[next]);
        pos = next;
        // Fade the last 30 ms so a cut note never clicks.
        const double tail = static_cast<double>(out.size() - i) / kSampleRate;
        // A 3 ms onset keeps the plectrum from clicking.
        const double onset = static_cast<double>(i) / kSampleRate / 0.003;
        out[i] = sample * static_cast<float>(std::min({1.0, tail / 0.03, onset}));
    }
    return out;
}

std::vector<float> Bell(double freq, double seconds, float decay) {
    // Ratio and level belong together by index, and the loop below counts on five of each. The
    // upper ratios are not whole numbers, which gives the metallic colour.
    static constexpr double kRatios[] = {1.0, 2.0, 3.01, 4.2, 5.43};
    static constexpr double kLevels[] = {1.0, 0.45, 0.22, 0.12, 0.06};
    std::vector<float> out(FramesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0.0;
        for (int p = 0; p < 5; ++p) {
            // Higher partials fade faster, as on struck metal.
            v += kLevels[p] * std::exp(-t * decay * (1.0 + p)) * std::sin(kTwoPi * freq * kRatios[p] * t);
        }
        const double attack = std::min(1.0, t / 0.004);
        const double tail = std::min(1.0, (seconds - t) / 0.05);
        out[i] = static_cast<float>(v * attack * tail);
    }
    return out;
}

std::vector<float> PadVoice(double freq, double seconds, double attack, double release, float detune) {
    std::vector<float> out(FramesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Attack and release must be positive. If together they exceed the length, the swell turns
        // back before it reaches full level.
        const double env = std::min({1.0, t / attack, (seconds - t) / release});
        const double shaped = env * env * (3.0 - 2.0 * env);  // smoothstep: no corners in the swell
        // Two sines slightly below and above the pitch beat against each other: at 220 Hz and a
        // detune of 0.002 they drift through one cycle in a little over a second.
        const double a = std::sin(kTwoPi * freq * (1.0 - detune) * t);
        const double b = std::sin(kTwoPi * freq * (1.0 + detune) * t);
        const double octave = 0.25 * std::sin(kTwoPi * freq * 2.0 * t);
        out[i] = static_cast<float>(shaped * (0.5 * (a + b) + octave));
    }
    return out;
}

std::vector<float> WoodClick(double baseFreq, double seconds, std::uint32_t seed) {
    std::vector<float> out(FramesFor(seconds));
    Noise noise(seed);
    // Three modes struck by the same burst; the higher ones ring for a shorter time.
    Resonator modes[] = {{baseFreq, 0.030}, {baseFreq * 2.57, 0.018}, {baseFreq * 4.1, 0.010}};
    static constexpr double kModeGain[] = {1.0, 0.6, 0.35};
    const double knockHz = baseFreq * 0.22;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The excitation is a 2 ms burst, the contact of stone on wood.
        const double burst = t < 0.002 ? noise.Next() * std::min(t / 0.0003, 1.0 - t / 0.002) : 0.0;
        double v = 0.0;
        // The modes are stepped with zero input after the burst too, which is what lets them ring
        // out.
        for (int m = 0; m < 3; ++m) v += kModeGain[m] * modes[m].Step(burst * 40.0);
        v += 0.5 * std::exp(-t / 0.012) * std::sin(kTwoPi * knockHz * t);
        const double tail = std::min(1.0, (seconds - t) / 0.02);
        out[i] = static_cast<float>(v * tail);
    }
    return out;
}

std::vector<float> Blip(double f0, double f1, double seconds) {
    std::vector<float> out(FramesFor(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = f0 + (f1 - f0) * std::min(1.0, t / (seconds * 0.5));
        // The phase is summed frame by frame because the frequency moves; computing it as f times
        // t would bend the glide. From 620 to 900 Hz in 0.09 s, the end pitch is reached at 45 ms
        // and then held.
        phase += kTwoPi * f / kSampleRate;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / (seconds * 0.25));
        const double tail = std::min(1.0, (seconds - t) / 0.01);
        out[i] = static_cast<float>(env * tail * (std::sin(phase) + 0.2 * std::sin(2.0 * phase)));
    }
    return out;
}

std::string WriteWav(const std::string& path, const Buffer& buffer) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "cannot write " + path;
    const auto dataBytes = static_cast<std::uint32_t>(buffer.data.size() * 2);
    const auto channels = static_cast<std::uint32_t>(buffer.channels);
    std::fwrite("RIFF", 1, 4, f);
    // The size of what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the
    // data chunk's header, plus the samples.
    PutLe(f, 36 + dataBytes, 4);
    std::fwrite("WAVEfmt ", 1, 8, f);
    PutLe(f, 16, 4);
    PutLe(f, 1, 2);  // PCM
    PutLe(f, channels, 2);
    PutLe(f, kSampleRate, 4);
    // Bytes per second, then bytes per frame, then bits per sample. These must agree with the two
    // bytes per sample written below.
    PutLe(f, kSampleRate * channels * 2, 4);
    PutLe(f, channels * 2, 2);
    PutLe(f, 16, 2);
    std::fwrite("data", 1, 4, f);
    PutLe(f, dataBytes, 4);
    std::vector<unsigned char> bytes(buffer.data.size() * 2);
    for (std::size_t i = 0; i < buffer.data.size(); ++i) {
        // Clamped before the conversion, since 1.2 would become 39320, which 16 bits cannot hold.
        const float clamped = std::clamp(buffer.data[i], -1.0f, 1.0f);
        const auto s = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        const auto u = static_cast<std::uint16_t>(s);
        bytes[2 * i] = static_cast<unsigned char>(u & 0xFFu);
        bytes[2 * i + 1] = static_cast<unsigned char>(u >> 8);
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a failed write. Buffered data may
    // only fail to reach the disk at this point, so its result counts too.
    return std::fclose(f) == 0 && ok ? std::string() : "short write to " + path;
}

}  // namespace soundgen
