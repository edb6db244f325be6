/*
 * Reveals a text glyph by glyph by rewriting its mesh each time it is built. Update moves two
 * counters, the 1-based glyph being revealed and its step, and ModifyMesh passes them to a mode
 * object. That object drops the glyphs not reached yet and fades those at the edge of the reveal.
 * A changed text is noticed by CheckText, which starts the reveal again. InitData must run before
 * the counters are used, since it derives the steps per glyph and creates the mode.
 */
#include "effects/WordShowEffect.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Serialization.h"
#include "runtime/render/TextLayout.h"
#include "runtime/ui/Text.h"

namespace {

constexpr const char* kTag = "WordShowEffect";
constexpr int kQuadIndices = 6;  // a text builds two triangles per glyph

// A mode loaded from a template can hold any integer; one outside the four cases gives null, which
// InitData handles.
std::unique_ptr<WordAlphaEffectBase> MakeMode(WordEffect mode) {
    switch (mode) {
        case WordEffect::NONE:
            return std::make_unique<NullEffect>();
        case WordEffect::WHOLE_WORD:
            return std::make_unique<ChangeWholeWordAlpha>();
        case WordEffect::LEFT_TO_RIGHT:
            return std::make_unique<LeftToRightAlpha>();
        case WordEffect::RIGHT_TO_LEFT:
            return std::make_unique<RightToLeftAlpha>();
    }
    return nullptr;
}

// Steps that have passed the first third of a glyph: its right half starts then.
int SplitStep(int wordUpdateTimes) {
    // Integer division rounds down: 9 steps per glyph give 6, and 10 also give 6.
    return 2 * wordUpdateTimes / 3;
}

}  // namespace

// ---- The modes ----

WordAlphaEffectBase::Glyph* WordAlphaEffectBase::Find(std::vector<Glyph>& glyphs, int index) {
    // Looks up by the glyph's original number, not its position: after a mode has erased glyphs
    // the two can differ.
    for (Glyph& g : glyphs)
        if (g.index == index) return &g;
    return nullptr;
}

// Scales the alpha the vertex already has, so a half-transparent text stays so: 128 at 0.5 gives
// 64. The clamp lets callers pass step products above 1.
void WordAlphaEffectBase::SetAlpha(rt::Vertex& vertex, float alpha) {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    vertex.color.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(vertex.color.a) * a));
}

void WordAlphaEffectBase::MixMiddles(Glyph& g) {
    auto mix = [](const rt::Vertex& a, const rt::Vertex& b) {
        // The sum is formed as int, so it can't overflow a byte, and a half rounds up: 255 and 0
        // give 128.
        auto half = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x + y + 1) / 2); };
        return rt::Vertex{(a.x + b.x) / 2,
                          (a.y + b.y) / 2,
                          {half(a.color.r, b.color.r), half(a.color.g, b.color.g), half(a.color.b, b.color.b),
                           half(a.color.a, b.color.a)},
                          (a.u + b.u) / 2,
                          (a.v + b.v) / 2};
    };
    // The middles are copies of the average of their corners, so this must run again after any
    // corner alpha changes, or the centre of the glyph keeps the old fade.
    g.tm = mix(g.tl, g.tr);
    g.bm = mix(g.bl, g.br);
}

void WordAlphaEffectBase::Split(std::vector<Glyph>& glyphs) {
    for (Glyph& g : glyphs) {
        g.split = true;
        MixMiddles(g);
    }
}

void WordAlphaEffectBase::Apply(rt::Mesh& mesh, int currentWordIndex, int updateNum) {
    // 1. The glyph quads; a mesh of another shape (already rewritten) is left as it is.
    const int quads = mesh.QuadCount();
    // The loop below reads four vertices for each quad, so the counts must match before any
    // access.
    if (mesh.vertices.size() != static_cast<std::size_t>(quads) * 4 ||
        mesh.indices.size() != static_cast<std::size_t>(quads) * kQuadIndices)
        return;
    std::vector<Glyph> glyphs(static_cast<std::size_t>(quads));
    for (int k = 0; k < quads; ++k) {
        const rt::Vertex* v = &mesh.vertices[static_cast<std::size_t>(k) * 4];
        // Each glyph keeps its number k for good. The modes and the texture runs both refer to it
        // after glyphs have been erased.
        glyphs[static_cast<std::size_t>(k)] = Glyph{k, v[0], v[1], v[2], v[3], {}, {}, false};
    }
    // 2. The mode's glyphs, then their alphas.
    ModifyMesh(glyphs, currentWordIndex, updateNum);
    // Must follow ModifyMesh: the fade looks for glyphs among those kept, and the split modes need
    // their middle points first.
    SetColor(glyphs, currentWordIndex, updateNum);
    // 3. Written back; each texture run starts at the first drawn glyph at or after its own.
    const std::vector<rt::Mesh::TextureRun> runs = std::move(mesh.runs);
    // The runs were moved out above and are needed below; clearing makes the moved-from vector
    // empty for certain.
    mesh.vertices.clear();
    mesh.indices.clear();
    mesh.runs.clear();
    std::size_t run = 0;
    for (const Glyph& g : glyphs) {
        // A run's first index divided by 6 is its first glyph: index 12 means glyph 2. If glyph 3
        // is the first one drawn, the runs of glyphs 0 and 2 both start here, and the earlier one
        // is removed because it would cover nothing.
        while (run < runs.size() && runs[run].firstIndex / kQuadIndices <= g.index) {
            // Starts are counted in the new index list, since dropped glyphs add nothing and split
            // ones add 12 indices instead of 6.
            const int first = static_cast<int>(mesh.indices.size());
            if (!mesh.runs.empty() && mesh.runs.back().firstIndex == first) mesh.runs.pop_back();
            mesh.runs.push_back({first, runs[run].texture});
            ++run;
        }
        const int base = static_cast<int>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), {g.tl, g.tr, g.br, g.bl});
        if (!g.split) {
            mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
            continue;
        }
        mesh.vertices.insert(mesh.vertices.end(), {g.tm, g.bm});
        const int tl = base, tr = base + 1, br = base + 2, bl = base + 3, tm = base + 4, bm = base + 5;
        // Four triangles, two for each half, so that each half can have its own gradient between
        // its edges.
        mesh.indices.insert(mesh.indices.end(), {tl, tm, bl, tm, bm, bl, tm, tr, bm, tr, br, bm});
    }
}

void ChangeWholeWordAlpha::ModifyMesh(std::vector<Glyph>& glyphs, int currentWordIndex, int) {
    // The glyph number is 0-based and currentWordIndex 1-based: a value of 3 keeps glyphs 0, 1 and
    // 2.
    std::erase_if(glyphs, [currentWordIndex](const Glyph& g) { return g.index >= currentWordIndex; });
}

void ChangeWholeWordAlpha::SetColor(std::vector<Glyph>& glyphs, int currentWordIndex, int updateNum) {
    if (Glyph* g = Find(glyphs, currentWordIndex - 1)) {
        // Only the newest glyph fades; earlier ones keep full alpha. Step 1 of 4 gives 0.25 and
        // step 4 gives 1.
        const float alpha = static_cast<float>(updateNum) * _alphaOffset;
        for (rt::Vertex* v : {&g->tl, &g->tr, &g->br, &g->bl}) SetAlpha(*v, alpha);
    }
}

void LeftToRightAlpha::ModifyMesh(std::vector<Glyph>& glyphs, int currentWordIndex, int) {
    std::erase_if(glyphs, [currentWordIndex](const Glyph& g) { return g.index >= currentWordIndex; });
    Split(glyphs);
}

void LeftToRightAlpha::SetColor(std::vector<Glyph>& glyphs, int currentWordIndex, int updateNum) {
    // With 9 steps, h is 6. At step 3 the previous glyph's right edge has (6 + 3) / 9 = 1 and the
    // current glyph's left edge 3 / 9. From step 6 on, the left edge keeps its own alpha and the
    // right edge starts at 0.
    const int h = SplitStep(_wordUpdateTimes);
    Glyph* current = Find(glyphs, currentWordIndex - 1);
    if (updateNum < h) {
        // There is no previous glyph while the first one is being revealed, so Find returns null
        // then.
        if (Glyph* previous = Find(glyphs, currentWordIndex - 2)) {
            SetAlpha(previous->tr, static_cast<float>(h + updateNum) * _alphaOffset);
            SetAlpha(previous->br, static_cast<float>(h + updateNum) * _alphaOffset);
            MixMiddles(*previous);
        }
        if (current != nullptr) {
            SetAlpha(current->tr, 0);
            SetAlpha(current->br, 0);
            SetAlpha(current->tl, static_cast<float>(updateNum) * _alphaOffset);
            SetAlpha(current->bl, static_cast<float>(updateNum) * _alphaOffset);
        }
    } else if (current != nullptr) {
        SetAlpha(current->tr, static_cast<float>(updateNum - h) * _alphaOffset);
        SetAlpha(current->br, static_cast<float>(updateNum - h) * _alphaOffset);
    }
    if (current != nullptr) MixMiddles(*current);
}

void RightToLeftAlpha::ModifyMesh(std::vector<Glyph>& glyphs, int currentWordIndex, int) {
    const int count = static_cast<int>(glyphs.size());
    // Counts from the end: with 5 glyphs and currentWordIndex 2, glyphs 0 to 2 are dropped and 3
    // and 4 stay. More words than glyphs keeps everything.
    std::erase_if(glyphs, [=](const Glyph& g) { return g.index < count - currentWordIndex; });
    Split(glyphs);
}

void RightToLeftAlpha::SetColor(std::vector<Glyph>& glyphs, int currentWordIndex, int updateNum) {
    // The glyph being revealed counts from the end; the first drawn glyph is that one.
    if (glyphs.empty()) return;
    // Taken from a glyph that exists, so the lookup of `current` below can't fail and needs no
    // null test.
    const int currentIndex = glyphs.front().index;
    (void)currentWordIndex;
    const int h = SplitStep(_wordUpdateTimes);
    Glyph* current = Find(glyphs, currentIndex);
    if (updateNum < h) {
        // In this direction the glyph revealed before has the next higher number, and its left
        // edge is the one still fading in.
        if (Glyph* previous = Find(glyphs, currentIndex + 1)) {
            SetAlpha(previous->tl, static_cast<float>(h + updateNum) * _alphaOffset);
            SetAlpha(previous->bl, static_cast<float>(h + updateNum) * _alphaOffset);
            MixMiddles(*previous);
        }
        SetAlpha(current->tl, 0);
        SetAlpha(current->bl, 0);
        SetAlpha(current->tr, static_cast<float>(updateNum) * _alphaOffset);
        SetAlpha(current->br, static_cast<float>(updateNum) * _alphaOffset);
    } else {
        SetAlpha(current->tl, static_cast<float>(updateNum - h) * _alphaOffset);
        SetAlpha(current->bl, static_cast<float>(updateNum - h) * _alphaOffset);
    }
    MixMiddles(*current);
}

// ---- The component ----

void WordShowEffect::Serialize(rt::Fields& f) {
    f("EachEffectTime", EachEffectTime);
    f("UpdateMeshTime", UpdateMeshTime);
    f("WordEffectMode", WordEffectMode);
    if (f.reading()) return;  // the reveal's progress is shown, never loaded
    f("IsRunning", IsRunning);
    f("currentWordIndex", _currentWordIndex);
    f("updateNum", _updateNum);
}

// Blanks are left out, so "ab c" counts 3. This number is compared with currentWordIndex, which
// Apply uses to count quads, so both must count the same glyphs.
int WordShowEffect::GlyphCount(const std::string& text) {
    int count = 0;
    for (char32_t c : rt::DecodeUtf8(text))
        if (c != U' ' && c != U'\n' && c != U'\r' && c != U'\t' && c != U'\u3000') ++count;
    return count;
}

rt::Text* WordShowEffect::BoundText() {
    // Looks the text up again when the reference is empty or its target has been destroyed; the
    // result can still be null.
    if (_text.Get() == nullptr) _text = GetComponent<rt::Text>();
    return _text.Get();
}

void WordShowEffect::Awake() {
    InitData();
    BoundText();
}

void WordShowEffect::InitData() {
    _updateWordTime = rt::Time::time();
    _updateNum = 0;
    _currentWordIndex = 1;
    // A step time of 0 or less would never step: one step per glyph then.
    _wordUpdateTimes = UpdateMeshTime > 0 ? static_cast<int>(std::ceil(EachEffectTime / UpdateMeshTime)) : 1;
    // Covers an EachEffectTime of 0 or less, and keeps the division below from dividing by 0. A
    // time of 1 with an UpdateMeshTime of 0.4 gives 2.5, rounded up to 3 steps of 1/3 each.
    _wordUpdateTimes = std::max(_wordUpdateTimes, 1);
    _alphaOffset = 1.0f / static_cast<float>(_wordUpdateTimes);
    _wordAlphaEffect = MakeMode(WordEffectMode);
    if (_wordAlphaEffect == nullptr) {
        rt::Log::Error(kTag, gameObject()->GetPath() + ": WordEffectMode " +
                                 std::to_string(static_cast<int>(WordEffectMode)) +
                                 " is out of range (0-3); the text shows without a reveal");
        WordEffectMode = WordEffect::NONE;
        _wordAlphaEffect = std::make_unique<NullEffect>();
    }
    _wordAlphaEffect->Init(_alphaOffset, _wordUpdateTimes);
}

void WordShowEffect::Run() {
    // Comes first because it may replace an invalid mode by NONE, which the next line tests.
    InitData();
    IsRunning = WordEffectMode != WordEffect::NONE;
}

void WordShowEffect::Stop() {
    rt::Text* text = BoundText();
    // Jumps to the end state instead of clearing IsRunning: the mesh is drawn whole at once, and
    // the next due Update ends a running reveal and calls _onComplete.
    _currentWordIndex = text != nullptr ? GlyphCount(text->text) : 0;
    _updateNum = _wordUpdateTimes;
}

void WordShowEffect::ChangeEffectMode(WordEffect mode) {
    WordEffectMode = mode;
    // IsRunning is left alone: a running reveal starts over at the first glyph, an idle one waits
    // for Run or a new text.
    InitData();
}

void WordShowEffect::ChangeContent(const std::string& content, float delayTime) {
    // The old text is shown whole during the delay. A second call before the time is up replaces
    // the pending content and its time.
    Stop();
    _pendingContent = content;
    _pendingAt = rt::Time::time() + static_cast<double>(delayTime);
}

bool WordShowEffect::CheckText() {
    rt::Text* text = BoundText();
    if (text == nullptr || text->text == _oldText) return false;
    // Remembered before the restart, so that Update and ModifyMesh can both call this and still
    // start only one reveal per change.
    _oldText = text->text;
    InitData();
    IsRunning = WordEffectMode != WordEffect::NONE;
    return true;
}

void WordShowEffect::Update() {
    const double now = rt::Time::time();
    // Runs before CheckText, so the new content starts its reveal in this same Update.
    if (_pendingContent && now >= _pendingAt) {
        if (rt::Text* text = BoundText()) text->SetText(*_pendingContent);
        _pendingContent.reset();
    }
    // Headless runs draw no mesh, so a new text is noticed here as well.
    CheckText();
    if (!IsRunning || now - _updateWordTime <= static_cast<double>(UpdateMeshTime)) return;
    // Takes the present time, not the due time, so a long frame advances one step and is not
    // caught up.
    _updateWordTime = now;
    if (_updateNum >= _wordUpdateTimes) {
        const rt::Text* text = BoundText();
        if (text != nullptr && _currentWordIndex < GlyphCount(text->text)) {
            ++_currentWordIndex;
            // The increment at the end of the method makes this 1, so a new glyph is first drawn
            // at step 1. Three glyphs of 4 steps take 12 due updates, and the 13th ends the
            // reveal.
            _updateNum = 0;
        } else {
            // Cleared before the callback, so a callback that calls Run keeps its new reveal
            // going.
            IsRunning = false;
            if (_onComplete) _onComplete();
            rt::Log::Info(kTag, "end");
        }
    }
    ++_updateNum;
}

void WordShowEffect::ModifyMesh(rt::Mesh& mesh) {
    // The mesh may be built before the next Update; checking here keeps a new text from being
    // drawn whole for a frame.
    CheckText();
    // Idle (finished, stopped or never started) and fully stepped texts show as they are.
    if (!IsRunning || _wordAlphaEffect == nullptr) return;
    const rt::Text* text = BoundText();
    const int glyphs = text != nullptr ? GlyphCount(text->text) : 0;
    if (_currentWordIndex >= glyphs && _updateNum >= _wordUpdateTimes) return;
    _wordAlphaEffect->Apply(mesh, _currentWordIndex, _updateNum);
}
