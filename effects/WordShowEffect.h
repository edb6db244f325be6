#pragma once
// Glyph-by-glyph reveal of a text: each glyph fades in over a few steps, in one of four modes.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/render/Mesh.h"

namespace rt {
class Text;
}

// How the glyph being revealed fades in (the template's numbering).
enum class WordEffect : int {
    NONE = 0,           // the text as it is, never hidden
    WHOLE_WORD = 1,     // the whole glyph fades in
    LEFT_TO_RIGHT = 2,  // a soft edge sweeps over each glyph from its left to its right
    RIGHT_TO_LEFT = 3,  // the same from the last glyph back to the first, right to left
};

// Rewrites the glyph quads of a text mesh (TL, TR, BR, BL per glyph, in reading order) for one
// step of a reveal: `currentWordIndex` is the 1-based glyph being revealed, `updateNum` the
// steps it has had. ModifyMesh picks the glyphs drawn and their triangles, then SetColor their
// alphas; a mode derives from this and overrides the two.
class WordAlphaEffectBase {
public:
    virtual ~WordAlphaEffectBase() = default;
    void Init(float alphaOffset, int wordUpdateTimes) {
        _alphaOffset = alphaOffset;
        _wordUpdateTimes = wordUpdateTimes;
    }
    // Rebuilds `mesh` in place: both steps, with the texture runs kept on their glyphs.
    void Apply(rt::Mesh& mesh, int currentWordIndex, int updateNum);

protected:
    // One glyph as drawn: its corners, and, when split, the top and bottom middles.
    struct Glyph {
        int index = 0;  // in the text
        rt::Vertex tl, tr, br, bl, tm, bm;
        bool split = false;
    };
    virtual void ModifyMesh(std::vector<Glyph>& glyphs, int currentWordIndex, int updateNum) = 0;
    virtual void SetColor(std::vector<Glyph>& glyphs, int currentWordIndex, int updateNum) = 0;
    // The drawn glyph of text index `index`, or null.
    static Glyph* Find(std::vector<Glyph>& glyphs, int index);
    // Scales a corner's alpha by `alpha`, clamped to 0..1.
    static void SetAlpha(rt::Vertex& vertex, float alpha);
    // Splits every drawn glyph into a left and a right half.
    static void Split(std::vector<Glyph>& glyphs);
    // The middle vertices take the mix of the corners they sit between.
    static void MixMiddles(Glyph& glyph);

    float _alphaOffset = 0;
    int _wordUpdateTimes = 0;
};

// Glyphs shown as they are.
class NullEffect final : public WordAlphaEffectBase {
protected:
    void ModifyMesh(std::vector<Glyph>&, int, int) override {}
    void SetColor(std::vector<Glyph>&, int, int) override {}
};

// Glyphs before the current one shown, the current one at a uniform alpha, the rest hidden.
class ChangeWholeWordAlpha final : public WordAlphaEffectBase {
protected:
    void ModifyMesh(std::vector<Glyph>& glyphs, int currentWordIndex, int updateNum) override;
    void SetColor(std::vector<Glyph>& glyphs, int currentWordIndex, int updateNum) override;
};

// Glyphs up to the current one, split in halves; the left half fades in first, the right half
// finishes while the next glyph starts.
class LeftToRightAlpha final : public WordAlphaEffectBase {
protected:
    void ModifyMesh(std::vector<Glyph>& glyphs, int currentWordIndex, int updateNum) override;
    void SetColor(std::vector<Glyph>& glyphs, int currentWordIndex, int updateNum) override;
};

// The mirror of LeftToRightAlpha: from the last glyph back to the first, right half first.
class RightToLeftAlpha final : public WordAlphaEffectBase {
protected:
    void ModifyMesh(std::vector<Glyph>& glyphs, int currentWordIndex, int updateNum) override;
    void SetColor(std::vector<Glyph>& glyphs, int currentWordIndex, int updateNum) override;
};

// The reveal on a text element of a template. It starts whenever the text changes (and on
// Run) and steps every UpdateMeshTime seconds of game time; once every glyph is in, the text
// shows as it is and the complete action runs. Put it before Shadow or Outline on the object:
// it expects the text's own glyph quads. Glyphs are counted as the text's characters other than
// spaces and line breaks, which is what the text draws a quad for.
class WordShowEffect : public rt::Component, public rt::IMeshModifier {
    RT_COMPONENT(WordShowEffect)

public:
    float EachEffectTime = 0.5f;  // seconds to reveal one glyph
    float UpdateMeshTime = 0.1f;  // seconds between two steps
    WordEffect WordEffectMode = WordEffect::NONE;

    bool IsRunning = false;

    // Back to the first glyph, with the step counts of the settings.
    void InitData();
    // Starts the reveal from the first glyph (not in mode NONE).
    void Run();
    // Shows the whole text at once; the next step ends the reveal.
    void Stop();
    void ChangeEffectMode(WordEffect mode);
    // Stops the reveal and, `delayTime` seconds of game time later, shows `content` (which
    // starts a new reveal). A change still pending is dropped.
    void ChangeContent(const std::string& content, float delayTime = 1.0f);
    void AddCompleteListener(std::function<void()> complete) { _onComplete = std::move(complete); }

    int CurrentWordIndex() const { return _currentWordIndex; }
    int UpdateNum() const { return _updateNum; }
    int WordUpdateTimes() const { return _wordUpdateTimes; }
    float AlphaOffset() const { return _alphaOffset; }
    // The glyphs of `text` as the reveal counts them.
    static int GlyphCount(const std::string& text);

    void ModifyMesh(rt::Mesh& mesh) override;
    void Serialize(rt::Fields& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // A new text restarts the reveal; true when it did.
    bool CheckText();
    rt::Text* BoundText();

    int _currentWordIndex = 1;
    int _updateNum = 0;
    double _updateWordTime = 0;
    int _wordUpdateTimes = 0;
    float _alphaOffset = 0;
    rt::Ref<rt::Text> _text;
    std::string _oldText;
    std::unique_ptr<WordAlphaEffectBase> _wordAlphaEffect;
    std::function<void()> _onComplete;
    std::optional<std::string> _pendingContent;
    double _pendingAt = 0;
};
