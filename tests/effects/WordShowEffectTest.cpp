// The text reveal: the glyphs each mode draws and their alphas for a given step, texture runs
// kept on their glyphs, and the reveal's steps, completion, stop, delayed content and idle mode.
#include <gtest/gtest.h>

#include <vector>

#include "effects/WordShowEffect.h"
#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiComponents.h"

namespace {

// `glyphs` quads side by side, opaque white, as a text builds them.
rt::Mesh Glyphs(int glyphs) {
    // Each glyph is 8 wide and 12 high and starts 10 units after the last. It adds four vertices
    // and six indices, which is where the counts in the tests come from: three glyphs make 12
    // vertices and 18 indices.
    rt::Mesh mesh;
    for (int k = 0; k < glyphs; ++k)
        mesh.AddQuad(static_cast<float>(k) * 10, 0, static_cast<float>(k) * 10 + 8, 12, 0, 0, 1, 1,
                     {255, 255, 255, 255});
    return mesh;
}

// Runs one mode on a fresh mesh, with no scene or clock. Init has to come before Apply, as it
// gives the mode its alpha per step and its number of steps. The current glyph counts from 1, and
// RightToLeftAlpha counts it from the end of the text.
template <class Mode>
rt::Mesh Apply(int glyphs, int current, int step) {
    Mode mode;
    mode.Init(0.2f, 5);  // the defaults: five steps of 0.2
    rt::Mesh mesh = Glyphs(glyphs);
    mode.Apply(mesh, current, step);
    return mesh;
}

std::vector<int> Alphas(const rt::Mesh& mesh) {
    std::vector<int> out;
    for (const rt::Vertex& v : mesh.vertices) out.push_back(v.color.a);
    return out;
}

TEST(WordAlphaEffectTest, EachModeDrawsItsGlyphsAtTheStepsAlphas) {
    struct Case {
        const char* what;
        rt::Mesh mesh;
        std::size_t indices;
        std::vector<int> alphas;  // per vertex: TL TR BR BL (TM BM when split), glyph by glyph
    };
    // Alphas are shares of 255: three steps of 0.2 give 153. A split glyph has six vertices and
    // twelve indices, and its middle pair takes the mean of the two sides. At step 1 from the
    // left, the new glyph has 51 and 0 with 26 between them, while the one before it has 255 and
    // 204 with 230 between them. Glyphs whose turn has not come are left out of the mesh, so the
    // index count shows how many are drawn.
    const Case cases[] = {
        {"none: all three as they are",
         Apply<NullEffect>(3, 2, 1),
         18,
         {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
        {"whole word: the first shown, the second at 3 x 0.2, the third not drawn",
         Apply<ChangeWholeWordAlpha>(3, 2, 3),
         12,
         {255, 255, 255, 255, 153, 153, 153, 153}},
        {"whole word: the first glyph before its first step",
         Apply<ChangeWholeWordAlpha>(3, 1, 0),
         6,
         {0, 0, 0, 0}},
        {"left to right, step 1: the left half starts, the previous right half finishes",
         Apply<LeftToRightAlpha>(3, 2, 1),
         24,
         {255, 204, 204, 255, 230, 230, 51, 0, 0, 51, 26, 26}},
        {"left to right, step 4: the right half comes in",
         Apply<LeftToRightAlpha>(3, 2, 4),
         24,
         {255, 255, 255, 255, 255, 255, 255, 51, 51, 255, 153, 153}},
        {"right to left, step 1: only the last glyph, its right half first",
         Apply<RightToLeftAlpha>(3, 1, 1),
         12,
         {0, 51, 51, 0, 26, 26}},
        {"right to left, step 2 of the middle glyph",
         Apply<RightToLeftAlpha>(3, 2, 2),
         24,
         {0, 102, 102, 0, 51, 51, 255, 255, 255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.mesh.indices.size(), c.indices);
        EXPECT_EQ(Alphas(c.mesh), c.alphas);
    }
    // A split glyph's middles sit halfway between its corners.
    const rt::Mesh split = Apply<LeftToRightAlpha>(1, 1, 4);
    // Vertex 4 is the top middle, at (0 + 8) / 2 = 4 across and the full height of 12. Vertex 5 is
    // the bottom middle, halfway through the texture.
    EXPECT_FLOAT_EQ(split.vertices[4].x, 4);
    EXPECT_FLOAT_EQ(split.vertices[4].y, 12);
    EXPECT_FLOAT_EQ(split.vertices[5].u, 0.5f);
}

TEST(WordAlphaEffectTest, TextureRunsStayOnTheirGlyphs) {
    // Glyph 2 onwards on a second atlas page.
    auto* pageA = reinterpret_cast<rt::Texture*>(0x10);
    // Only the identity of the pointers matters: Apply has to carry a run's texture along without
    // reading through it.
    auto* pageB = reinterpret_cast<rt::Texture*>(0x20);
    for (int mode = 0; mode < 2; ++mode) {
        rt::Mesh mesh = Glyphs(3);
        // The second run starts at index 12, after two glyphs of six indices.
        mesh.runs = {{0, pageA}, {12, pageB}};
        std::unique_ptr<WordAlphaEffectBase> effect;
        if (mode == 0)
            effect = std::make_unique<ChangeWholeWordAlpha>();
        else
            effect = std::make_unique<LeftToRightAlpha>();
        effect->Init(0.2f, 5);
        // The third glyph is the current one, so all three are drawn and the second run still has
        // something to cover.
        effect->Apply(mesh, 3, 1);
        ASSERT_EQ(mesh.runs.size(), 2u) << mode;
        EXPECT_EQ(mesh.runs[0].firstIndex, 0) << mode;
        EXPECT_EQ(mesh.runs[1].texture, pageB) << mode;
        // Whole glyphs keep their six indices, so the run stays at 12. Split glyphs have twelve,
        // so two of them push it to 24; a start left at 12 would give the second glyph the wrong
        // page.
        EXPECT_EQ(mesh.runs[1].firstIndex, mode == 0 ? 12 : 24) << mode;
    }
}

class WordShowEffectTest : public testing::Test {
protected:
    void SetUp() override {
        rt::RegisterUiComponents();
        // Time moves only through Tick, so the reveal's delays can be counted in frames and do not
        // depend on the speed of the machine.
        rt::Clock::Main().SetMode(rt::Clock::Mode::Virtual);
    }
    WordShowEffect* MakeText(const std::string& content, WordEffect mode) {
        rt::GameObject* o = rt::GameObject::Create("Label");
        // The object stays inactive while its text and mode are filled in, so the effect wakes
        // with both in place.
        o->SetActive(false);
        text = o->AddComponent<rt::Text>();
        text->text = content;
        WordShowEffect* effect = o->AddComponent<WordShowEffect>();
        effect->WordEffectMode = mode;
        o->SetActive(true);
        return effect;
    }
    // The clock moves first, so the updates see the new time, and RunStart comes before RunUpdate
    // so that new components are started before they are updated.
    void Frame() {
        rt::Clock::Main().Tick();
        scene.RunStart();
        scene.RunUpdate();
        scene.EndFrame();
    }
    // Frames until the step count changes (or a second passes); false when it never did.
    bool NextStep(WordShowEffect* effect) {
        const int before = effect->UpdateNum(), glyph = effect->CurrentWordIndex();
        // The running flag is watched too, so the end of a reveal counts as a step even if neither
        // number changes.
        const bool running = effect->IsRunning;
        for (int i = 0; i < 60; ++i) {
            Frame();
            if (effect->UpdateNum() != before || effect->CurrentWordIndex() != glyph ||
                effect->IsRunning != running)
                return true;
        }
        return false;
    }

    rt::Scene scene;
    rt::ScopedScene scoped{scene};
    rt::Text* text = nullptr;
};

TEST_F(WordShowEffectTest, OneGlyphFadesInOverFiveStepsAndCompletesOnTheSixth) {
    WordShowEffect* effect = MakeText("A", WordEffect::WHOLE_WORD);
    int completed = 0;
    effect->AddCompleteListener([&] { ++completed; });
    Frame();  // the new text starts the reveal
    ASSERT_TRUE(effect->IsRunning);
    EXPECT_EQ(effect->WordUpdateTimes(), 5);
    EXPECT_FLOAT_EQ(effect->AlphaOffset(), 0.2f);
    const double start = rt::Time::time();
    // Step 5 brings the glyph to 5 x 0.2 = 1, full alpha, but the listener must stay silent until
    // the step after it.
    for (int step = 1; step <= 5; ++step) {
        ASSERT_TRUE(NextStep(effect));
        EXPECT_EQ(effect->UpdateNum(), step);
        EXPECT_EQ(completed, 0);
    }
    ASSERT_TRUE(NextStep(effect));
    EXPECT_FALSE(effect->IsRunning);
    EXPECT_EQ(completed, 1);
    // Six steps of more than 0.1 s each.
    EXPECT_GT(rt::Time::time() - start, 0.6);
    // Here false is the good result: a whole second passes with no change in step, glyph or
    // running state.
    EXPECT_FALSE(NextStep(effect)) << "idle after the end";
    EXPECT_EQ(completed, 1);
}

TEST_F(WordShowEffectTest, StopShowsTheWholeTextAndEndsAtTheNextStep) {
    WordShowEffect* effect = MakeText("ABC", WordEffect::LEFT_TO_RIGHT);
    int completed = 0;
    effect->AddCompleteListener([&] { ++completed; });
    Frame();
    // One step is taken first, so that Stop lands in the middle of a reveal.
    ASSERT_TRUE(NextStep(effect));
    effect->Stop();
    rt::Mesh mesh = Glyphs(3);
    effect->ModifyMesh(mesh);
    // Three glyphs of six indices each. Had the mode still been splitting them, there would be
    // twelve for each glyph drawn.
    EXPECT_EQ(mesh.indices.size(), 18u) << "all three glyphs, unsplit";
    for (const rt::Vertex& v : mesh.vertices) EXPECT_EQ(v.color.a, 255);
    // Stop changes what is drawn at once but leaves the run to finish here, where the listener is
    // called once, as at a natural end.
    ASSERT_TRUE(NextStep(effect));
    EXPECT_FALSE(effect->IsRunning);
    EXPECT_EQ(completed, 1);
}

TEST_F(WordShowEffectTest, ChangeContentWaitsOneSecondThenRevealsTheNewText) {
    WordShowEffect* effect = MakeText("Old", WordEffect::WHOLE_WORD);
    Frame();
    effect->ChangeContent("New text");
    // A tick is a sixtieth of a second, so 54 frames stay under the one-second wait. The nine that
    // follow make 63 frames, or 1.05 s, just past it.
    for (int i = 0; i < 54; ++i) Frame();  // 0.9 s
    EXPECT_EQ(text->text, "Old");
    for (int i = 0; i < 9; ++i) Frame();
    EXPECT_EQ(text->text, "New text");
    EXPECT_TRUE(effect->IsRunning);
    // The new text starts again from its first glyph, wherever the old reveal had got to.
    EXPECT_EQ(effect->CurrentWordIndex(), 1);
    // The text has eight characters, one of them a space. The reveal counts glyphs, not
    // characters, because its index has to match the quads in the mesh.
    EXPECT_EQ(WordShowEffect::GlyphCount(text->text), 7) << "the space draws no glyph";
}

TEST_F(WordShowEffectTest, TheNullModeNeverHidesOrCompletes) {
    WordShowEffect* effect = MakeText("Hello", WordEffect::NONE);
    int completed = 0;
    effect->AddCompleteListener([&] { ++completed; });
    // Even a direct call to Run must not start this mode, and the two seconds of frames below give
    // a wrongly started reveal time to show itself.
    effect->Run();
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_FALSE(effect->IsRunning);
    EXPECT_EQ(completed, 0);
    rt::Mesh mesh = Glyphs(5);
    effect->ModifyMesh(mesh);
    // All five glyphs at six indices each, so nothing is held back or split.
    EXPECT_EQ(mesh.indices.size(), 30u);
    for (const rt::Vertex& v : mesh.vertices) EXPECT_EQ(v.color.a, 255);
}

}  // namespace
