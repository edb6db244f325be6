// The game's sounds, synthesized: `soundgen OUTDIR` writes OUTDIR/NAME.wav for every sound.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {
namespace {

// Turns a time into a frame index, rounding down. The time must not be negative, since the result
// is unsigned.
std::size_t At(double seconds) {
    return static_cast<std::size_t>(seconds * kSampleRate);
}

// Schroeder reverb, run over the buffer `passes` times so a looped buffer's tail wraps
// into its own start (the last pass is kept).
void Reverb(Buffer& buffer, float wet, int passes) {
    // Delay lengths in frames. The combs run side by side and are summed to make the decaying
    // echoes; the allpasses follow one after the other and make those echoes denser.
    static constexpr int kCombs[] = {1557, 1617, 1491, 1422};
    static constexpr int kAllpasses[] = {225, 556};
    const std::size_t frames = buffer.Frames();
    for (int ch = 0; ch < buffer.channels; ++ch) {
        const int spread = ch * 23;  // slightly different rooms per ear widen the image
        std::vector<std::vector<float>> combs;
        for (int d : kCombs) combs.emplace_back(static_cast<std::size_t>(d + spread), 0.0f);
        std::vector<std::vector<float>> alls;
        for (int d : kAllpasses) alls.emplace_back(static_cast<std::size_t>(d + spread), 0.0f);
        std::vector<std::size_t> combPos(combs.size(), 0), allPos(alls.size(), 0);
        // One channel taken out of the interleaved data. It stays the unreverberated input for
        // each pass.
        std::vector<float> dry(frames);
        for (std::size_t i = 0; i < frames; ++i) dry[i] = buffer.data[i * buffer.channels + ch];
        // The delay lines are not cleared between passes. On a second pass they still hold the
        // echoes of the buffer's end, which then sound over its start. With a single pass they
        // begin silent and the tail stops at the end of the buffer.
        for (int pass = 0; pass < passes; ++pass) {
            for (std::size_t i = 0; i < frames; ++i) {
                float sum = 0.0f;
                for (std::size_t c = 0; c < combs.size(); ++c) {
                    float& cell = combs[c][combPos[c]];
                    const float out = cell;
                    // The old value is read before it is overwritten, so a sound returns only
                    // after the full delay, and 78% of it survives each further round. The input
                    // is quartered because four combs are summed.
                    cell = dry[i] * 0.25f + out * 0.78f;
                    combPos[c] = (combPos[c] + 1) % combs[c].size();
                    sum += out;
                }
                for (std::size_t a = 0; a < alls.size(); ++a) {
                    float& cell = alls[a][allPos[a]];
                    const float delayed = cell;
                    // `delayed` has to be copied first because `cell` is a reference, and the next
                    // line needs the new value. A single 1 going in comes out as -0.5 at once,
                    // 0.75 after one delay and 0.375 after two.
                    cell = sum + delayed * 0.5f;
                    sum = delayed - 0.5f * cell;
                    allPos[a] = (allPos[a] + 1) % alls[a].size();
                }
                if (pass == passes - 1) buffer.data[i * buffer.channels + ch] = dry[i] + wet * sum;
            }
        }
    }
}

// One note of the music: start beat, MIDI note, how loud.
struct Note {
    // Counted from the start of the loop; fractions fall between beats.
    double beat;
    int midi;
    float level;
};

// A soft pentatonic tune on plucked strings over a slow pad, 32 beats that loop seamlessly.
Buffer GameBgm() {
    // Seconds per beat, which makes 80 beats a minute.
    constexpr double kBeat = 0.75;
    constexpr double kLength = 32 * kBeat;  // 24 s
    Buffer music(2, kLength);
    // Pad: D, Bm, G, Asus, eight beats each, overlapping so the changes breathe.
    const int chords[4][3] = {{50, 57, 66}, {47, 54, 62}, {43, 50, 59}, {45, 52, 62}};
    for (int c = 0; c < 4; ++c) {
        for (int v = 0; v < 3; ++v) {
            // Each voice lasts 8 s for a 6 s chord: it starts 1 s early and ends 1 s late, so
            // neighbouring chords share 2 s. The detuning grows from voice to voice.
            const auto voice = PadVoice(NoteHz(chords[c][v]), 8 * kBeat + 2.0, 1.6, 2.0, 0.002f * (v + 1));
            // The first chord would start at -1 s, which At cannot take. Adding six whole loops
            // gives 143 s, and the remainder puts it at 23 s of the 24 s loop, from where it wraps
            // into the start.
            music.Mix(voice, At(c * 8 * kBeat - 1.0 + 6.0 * kLength) % music.Frames(), 0.05f,
                      v == 1 ? 0.0f : (v == 0 ? -0.45f : 0.45f), true);
        }
        // Bass plucks on the root, on the first and fifth beat of the bar.
        for (double b : {0.0, 4.0}) {
            // The seed differs for each of these plucks, so no two start from the same noise.
            music.Mix(Pluck(NoteHz(chords[c][0]), 3.5, 0.3f, 101u + static_cast<unsigned>(c * 7 + b)),
                      At((c * 8 + b) * kBeat), 0.32f, -0.25f, true);
        }
    }
    static const Note kMelody[] = {
        {0, 78, 1.0f},   {2, 76, 0.8f},     {2.5, 74, 0.7f}, {3, 71, 0.75f},  {4, 69, 0.9f},
        {6, 71, 0.7f},   {7, 74, 0.75f},    {8, 76, 0.95f},  {9.5, 74, 0.7f}, {10, 71, 0.75f},
        {11, 69, 0.7f},  {12, 71, 0.85f},   {14, 66, 0.7f},  {15, 69, 0.75f}, {16, 74, 0.9f},
        {17, 76, 0.7f},  {17.5, 78, 0.75f}, {18, 81, 1.0f},  {20, 78, 0.8f},  {21, 76, 0.7f},
        {22, 74, 0.85f}, {23.5, 71, 0.65f}, {24, 69, 0.9f},  {25, 71, 0.7f},  {25.5, 69, 0.65f},
        {26, 66, 0.75f}, {27, 64, 0.7f},    {28, 64, 0.8f},  {30, 74, 0.7f},  {31, 76, 0.75f},
    };
    unsigned seed = 7;
    for (const Note& n : kMelody) {
        seed += 13;
        // Wrapping keeps late notes whole: the one on beat 31 starts at 23.25 s and rings 1.85 s
        // into the start of the loop.
        music.Mix(Pluck(NoteHz(n.midi), 2.6, 0.8f, seed), At(n.beat * kBeat), 0.42f * n.level, 0.2f, true);
        // A quiet octave below thickens the string like a second course on a zither.
        music.Mix(Pluck(NoteHz(n.midi - 12), 2.0, 0.5f, seed + 5), At(n.beat * kBeat + 0.012),
                  0.14f * n.level, -0.1f, true);
    }
    // Two passes, so the echoes of the last notes are already present when the loop begins.
    // Normalizing has to follow, because the reverb changes the peak.
    Reverb(music, 0.35f, 2);
    music.Normalize(0.8f);
    return music;
}

// The click is exactly as long as the buffer, so nothing is cut. The base frequency sets how high
// the stone sounds, and the seed varies its noise.
Buffer StoneClick(double baseFreq, std::uint32_t seed) {
    Buffer b(1, 0.2);
    b.Mix(WoodClick(baseFreq, 0.2, seed), 0, 1.0f, 0.0f, false);
    b.Normalize(0.85f);
    return b;
}

// A rising D major chord, plucked 70 ms apart and moving from left to right.
Buffer GameEnter() {
    Buffer b(2, 1.4);
    const int notes[] = {62, 66, 69, 74};
    for (int i = 0; i < 4; ++i) {
        b.Mix(Pluck(NoteHz(notes[i]), 1.2, 0.8f, 300u + static_cast<unsigned>(i)), At(0.07 * i), 0.5f,
              -0.3f + 0.2f * i, false);
    }
    // Enters at 0.28 s, one step after the fourth pluck, an octave above it.
    b.Mix(Bell(NoteHz(86), 1.0, 3.0f), At(0.28), 0.18f, 0.2f, false);
    // One pass is enough for a sound that does not loop. The fade comes after the reverb, so that
    // it also takes down the echoes cut off by the buffer's end, and the peak is set last.
    Reverb(b, 0.3f, 1);
    b.FadeOut(0.3);
    b.Normalize(0.8f);
    return b;
}

// Bells climb two octaves of D major from left to right, each doubled by a centred pluck an octave
// lower. The last pair starts at 0.45 s, and a held chord enters right behind it at 0.5 s.
Buffer GameWin() {
    Buffer b(2, 2.2);
    const int notes[] = {74, 78, 81, 86, 90, 93};
    for (int i = 0; i < 6; ++i) {
        b.Mix(Bell(NoteHz(notes[i]), 1.6, 2.2f), At(0.09 * i), 0.3f, -0.5f + 0.2f * i, false);
        b.Mix(Pluck(NoteHz(notes[i] - 12), 1.4, 0.9f, 400u + static_cast<unsigned>(i)), At(0.09 * i), 0.35f,
              0.0f, false);
    }
    for (int v : {62, 66, 69})
        b.Mix(PadVoice(NoteHz(v), 1.6, 0.05, 1.0, 0.003f), At(0.5), 0.12f, 0.0f, false);
    Reverb(b, 0.35f, 1);
    b.FadeOut(0.3);
    b.Normalize(0.85f);
    return b;
}

// The counterpart of GameWin: slower falling notes, duller strings, a low pad and a lower final
// peak. The last pluck would run to 2.4 s, so its end is cut at 2.2 s, beneath the fade.
Buffer GameFail() {
    Buffer b(2, 2.2);
    const int notes[] = {69, 66, 64, 62};
    for (int i = 0; i < 4; ++i) {
        b.Mix(Pluck(NoteHz(notes[i]), 1.5, 0.35f, 500u + static_cast<unsigned>(i)), At(0.3 * i), 0.5f, 0.1f,
              false);
    }
    for (int v : {50, 57}) b.Mix(PadVoice(NoteHz(v), 1.9, 0.3, 1.0, 0.002f), At(0.1), 0.12f, 0.0f, false);
    Reverb(b, 0.3f, 1);
    b.FadeOut(0.3);
    b.Normalize(0.7f);
    return b;
}

// The pitch glides from f0 to f1, so f1 above f0 gives a rising blip and f1 below it a falling
// one.
Buffer UiBlip(double f0, double f1, double seconds, float peak) {
    Buffer b(1, seconds);
    b.Mix(Blip(f0, f1, seconds), 0, 1.0f, 0.0f, false);
    b.Normalize(peak);
    return b;
}

// Every sound the game names, with its recipe.
struct Recipe {
    // Also the file name, without its extension.
    const char* name;
    // Runs the synthesis only when called, so main holds one finished sound at a time.
    std::function<Buffer()> make;
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"GameBgm", GameBgm},
        {"GameEnter", GameEnter},
        {"GameTurn", [] { return StoneClick(1900.0, 11u); }},
        {"GameTurnBlack", [] { return StoneClick(1550.0, 23u); }},
        {"GameTurnWhite", [] { return StoneClick(2350.0, 37u); }},
        {"GameWin", GameWin},
        {"GameFail", GameFail},
        {"ClickNormalBtn", [] { return UiBlip(620.0, 900.0, 0.09, 0.7f); }},
        {"click", [] { return UiBlip(1500.0, 1150.0, 0.06, 0.6f); }},
    };
    return recipes;
}

}  // namespace
}  // namespace soundgen

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // With the error code this reports failure instead of throwing. A directory that already
    // exists is not an error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    for (const auto& recipe : soundgen::Recipes()) {
        // An empty string means success. The first failure ends the run and leaves the files
        // written before it in place.
        const std::string error =
            soundgen::WriteWav((dir / (std::string(recipe.name) + ".wav")).string(), recipe.make());
        if (!error.empty()) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            return 1;
        }
    }
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("soundgen: %zu sounds in %.0f ms\n", soundgen::Recipes().size(), ms);
    return 0;
}
