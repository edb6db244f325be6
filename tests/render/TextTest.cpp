// Fonts by name, glyph atlases and text layout.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/core/Assets.h"
#include "runtime/core/Log.h"
#include "runtime/render/Font.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/render/RenderSupport.h"
#include "runtime/render/TextLayout.h"

namespace rt {
namespace {

// The decoder answers each rejected byte with its own U+FFFD, not one per broken sequence, so the
// three bytes of the encoded surrogate give three replacements. The valid case works out as E4 BA
// 94 -> 0x4000 + (0x3A << 6) + 0x14 = U+4E94.
TEST(Utf8, DecodesAndReplacesInvalidBytes) {
    EXPECT_EQ(DecodeUtf8("a\xe4\xba\x94"), (std::u32string{U'a', U'\u4e94'}));
    // The literal is split in two because a hex escape takes as many hex digits as follow: "\xffb"
    // would be read as one escape, since b is a hex digit.
    EXPECT_EQ(DecodeUtf8("\xff"
                         "b"),
              (std::u32string{0xFFFD, U'b'}));
    EXPECT_EQ(DecodeUtf8("\xe4\xba"), (std::u32string{0xFFFD, 0xFFFD}));              // cut short
    EXPECT_EQ(DecodeUtf8("\xc0\xaf"), (std::u32string{0xFFFD, 0xFFFD}));              // overlong '/'
    EXPECT_EQ(DecodeUtf8("\xed\xa0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));  // surrogate
}

TEST(FontSpec, ParsesFamilyStyleAndFallbacks) {
    std::string error;
    FontSpec spec;
    ASSERT_TRUE(
        ParseFontSpec(R"({"family": "A", "style": "Bold", "fallbacks": ["B", "C"]})", "f.json", spec, error));
    EXPECT_EQ(spec.family, "A");
    EXPECT_EQ(spec.style, "Bold");
    EXPECT_EQ(spec.fallbacks, (std::vector<std::string>{"B", "C"}));
    // Besides the empty text, these are valid JSON of the wrong shape: a root that is not an
    // object, then a wrong type for the family, the fallbacks, one fallback entry and the style.
    // The error has to name the file passed in.
    for (const char* bad : {"", "[]", R"({"family": 3})", R"({"family": "A", "fallbacks": "B"})",
                            R"({"family": "A", "fallbacks": [1]})", R"({"family": "A", "style": 1})"}) {
        EXPECT_FALSE(ParseFontSpec(bad, "f.json", spec, error)) << bad;
        EXPECT_NE(error.find("f.json"), std::string::npos);
    }
}

class TextTest : public testing::Test {
protected:
    // The order matters: the asset roots are set and the font cache emptied before Find, so sans
    // is resolved from the test assets and not from what an earlier test cached.
    void SetUp() override {
        Assets::SetRoots({RENDER_TEST_ASSETS});
        FontLibrary::Instance().ClearCache();
        device = RenderDevice::CreateOffscreen(1080, 1920);  // one pixel per unit
        ASSERT_TRUE(device);
        sans = FontLibrary::Instance().Find("sans");
        ASSERT_NE(sans, nullptr);
    }
    // Takes the settings by value, so a test can reuse its own copy between calls. A null face is
    // replaced by sans, and pixelsPerUnit is overwritten with the device's value whatever the
    // caller set.
    TextMetrics Layout(std::string_view text, TextSettings st, Mesh& mesh) {
        st.face = st.face ? st.face : sans;
        st.pixelsPerUnit = device->PixelsPerUnit();
        return LayoutText(device->Glyphs(), text, st, mesh);
    }
    // Right edge of the drawn quads. An empty mesh returns the starting value, -1e9.
    static float MaxX(const Mesh& m) {
        float x = -1e9f;
        for (const auto& v : m.vertices) x = std::max(x, v.x);
        return x;
    }
    static float MinX(const Mesh& m) {
        float x = 1e9f;
        for (const auto& v : m.vertices) x = std::min(x, v.x);
        return x;
    }
    std::unique_ptr<RenderDevice> device;
    const FontFace* sans = nullptr;
};

// The order of files is the order of preference: the named family first, then its fallback.
// Glyph::fileSlot is an index into this list.
TEST_F(TextTest, FontNamesResolveThroughFontconfigWithFallbacks) {
    ASSERT_GE(sans->files.size(), 2u);
    EXPECT_NE(sans->files[0].path.find("DejaVuSans"), std::string::npos);
    EXPECT_NE(sans->files[1].path.find("wqy"), std::string::npos);
    EXPECT_NE(FontLibrary::Instance().MatchFamily("DejaVu Sans", "Bold").path.find("Bold"),
              std::string::npos);
    // These names give null, not a substitute face. Substitution is for a font whose family is not
    // installed, as the next test shows.
    EXPECT_EQ(FontLibrary::Instance().Find("missing_font"), nullptr);
    EXPECT_EQ(FontLibrary::Instance().Find("bad"), nullptr);
    EXPECT_FALSE(FontLibrary::Instance().FileForCodepoint(U'\u68cb').path.empty());
    const FontFace* fallback = FontLibrary::Instance().Find("");
    ASSERT_NE(fallback, nullptr);  // no name: the default face, Latin and CJK
    EXPECT_TRUE(device->Glyphs().FaceHas(*fallback, U'A'));
    EXPECT_TRUE(device->Glyphs().FaceHas(*fallback, U'\u68cb'));
}

// fontconfig substitutes any family it lacks; the substitution is logged once a family, and an
// installed family is not mentioned.
TEST_F(TextTest, AFamilyThatIsNotInstalledIsLoggedOnce) {
    // Counts log lines that contain the text; two mentions within one line count once.
    auto mentions = [](const LogCapture& log, const std::string& part) {
        int n = 0;
        for (const LogLine& line : log.Lines()) n += line.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    };
    LogCapture log;
    const FontFace* face = FontLibrary::Instance().Find("unknown_family");
    ASSERT_NE(face, nullptr);  // drawn with a substitute
    // The same pointer comes back, so the second lookup is answered from the cache. The next
    // lookup uses another font name with the same missing family, which a cache keyed by font name
    // alone would log again.
    EXPECT_EQ(FontLibrary::Instance().Find("unknown_family"), face);
    EXPECT_NE(FontLibrary::Instance().Find("unknown_again"), nullptr);  // the same family again
    EXPECT_EQ(mentions(log, "Font/unknown_family: font family \"No Such Family Anywhere\" is not installed"),
              1);
    EXPECT_EQ(mentions(log, "No Such Family Anywhere"), 1);
    EXPECT_EQ(mentions(log, "\"Another Missing Family\" is not installed"), 1);
    EXPECT_EQ(mentions(log, "DejaVu Sans\""), 0);  // installed
    // Clearing both the cache and the log makes the next Find load its font afresh, so silence
    // then means the family was found, not that its message had already been given.
    FontLibrary::Instance().ClearCache();
    log.Clear();
    EXPECT_NE(FontLibrary::Instance().Find("cjk"), nullptr);
    EXPECT_EQ(mentions(log, "is not installed"), 0);
}

TEST_F(TextTest, OneQuadPerVisibleGlyphInReadingOrder) {
    Mesh mesh;
    TextSettings st;
    // 2000 units is far wider than the text, so no wrap can disturb the line count or the rising x
    // positions checked below.
    st.x0 = 0;
    st.x1 = 2000;
    st.y0 = -100;
    st.y1 = 0;
    const TextMetrics m = Layout("Five in a Row", st, mesh);
    // 13 characters less 3 spaces.
    EXPECT_EQ(m.glyphs, 10);  // spaces draw nothing
    EXPECT_EQ(mesh.QuadCount(), 10);
    EXPECT_EQ(m.lines, 1);
    // A quad has four vertices, so vertex 4 * k is the first corner of quad k. Comparing the same
    // corner of neighbours shows that the quads follow the text from left to right.
    for (int k = 1; k < mesh.QuadCount(); ++k) {
        EXPECT_GT(mesh.vertices[static_cast<size_t>(4 * k)].x,
                  mesh.vertices[static_cast<size_t>(4 * (k - 1))].x);
    }
    EXPECT_NE(mesh.texture, nullptr);
}

TEST_F(TextTest, ChineseUsesTheFallbackFileAndRealGlyphs) {
    Mesh mesh;
    TextSettings st;
    st.fontSize = 60;
    st.x0 = 0;
    st.x1 = 1000;
    st.y0 = -100;
    st.y1 = 0;
    const TextMetrics m = Layout("五子棋", st, mesh);
    ASSERT_EQ(m.glyphs, 3);
    EXPECT_TRUE(device->Glyphs().FaceHas(*sans, U'\u4e94'));
    // The glyphs come from the second file (the CJK fallback), and tofu boxes would all be
    // the same size: real glyphs differ.
    const Glyph& wu = device->Glyphs().Get(*sans, 60, U'\u4e94');
    const Glyph& zi = device->Glyphs().Get(*sans, 60, U'\u5b50');
    const Glyph& qi = device->Glyphs().Get(*sans, 60, U'\u68cb');
    EXPECT_EQ(wu.fileSlot, 1);
    EXPECT_EQ(qi.fileSlot, 1);
    // Fails only when all three glyphs share both width and height, as tofu boxes would; two of
    // them may still match.
    EXPECT_FALSE(wu.width == zi.width && zi.width == qi.width && wu.height == zi.height &&
                 zi.height == qi.height);
    EXPECT_GT(wu.advance, 40);  // full-width ideographs
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0}, {TextAnchor::MiddleCenter, 1}, {TextAnchor::LowerRight, 2}};
    for (const auto& c : cases) {
        Mesh mesh;
        TextSettings st;
        st.alignment = c.anchor;
        st.x0 = -300;
        st.x1 = 300;
        st.y0 = -200;
        st.y1 = 200;
        Layout("Hello", st, mesh);
        ASSERT_FALSE(mesh.Empty());
        // The gaps between the rectangle's sides and the outermost quads. The few units allowed
        // below leave room for the blank margin a glyph has beside its ink, which differs between
        // H and o.
        const float left = MinX(mesh) - st.x0, right = st.x1 - MaxX(mesh);
        if (c.column == 0) EXPECT_LT(left, 5);
        if (c.column == 1) EXPECT_NEAR(left, right, 6);
        if (c.column == 2) EXPECT_LT(right, 5);
    }
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenIdeographs) {
    Mesh mesh;
    TextSettings st;
    st.x0 = 0;
    st.x1 = 200;
    st.y0 = -500;
    st.y1 = 0;
    TextMetrics m = Layout("alpha beta gamma delta", st, mesh);
    EXPECT_GE(m.lines, 2);
    // The half unit is slack for glyph edges that do not fall on whole units.
    EXPECT_LE(MaxX(mesh), 200.5f);
    EXPECT_EQ(m.glyphs, 19);  // no glyph lost at the breaks

    Mesh cjk;
    // Fifteen ideographs without a space, so a second line can only come from a break between two
    // of them.
    m = Layout("五子棋五子棋五子棋五子棋五子棋", st, cjk);
    EXPECT_GE(m.lines, 2);
    EXPECT_LE(MaxX(cjk), 200.5f);

    Mesh noWrap;
    // The settings are shared, so wrapping stays off for the newline case below as well. Explicit
    // newlines must still break there, and the empty line counts: a, b, nothing, c make 4.
    st.wrap = false;
    m = Layout("alpha beta gamma delta", st, noWrap);
    EXPECT_EQ(m.lines, 1);
    EXPECT_GT(MaxX(noWrap), 200);

    Mesh lines;
    m = Layout("a\nb\n\nc", st, lines);
    EXPECT_EQ(m.lines, 4);
}

TEST_F(TextTest, LineSpacingAndBestFit) {
    TextSettings st;
    st.x0 = 0;
    st.x1 = 300;
    st.y0 = -1000;
    st.y1 = 0;
    Mesh a, b;
    const TextMetrics single = Layout("a\nb", st, a);
    st.lineSpacing = 2;
    const TextMetrics doubled = Layout("a\nb", st, b);
    EXPECT_GT(doubled.height, single.height + 20);

    Mesh fit;
    // Spacing goes back to 1 so the doubled value does not take part in the fit. With wrapping
    // off, a smaller font is the one way to get the text into the 300 x 100 box.
    st.lineSpacing = 1;
    st.bestFit = true;
    st.minSize = 8;
    st.maxSize = 200;
    st.wrap = false;
    st.y0 = -100;
    const TextMetrics m = Layout("Five in a Row", st, fit);
    // Strictly between minSize and maxSize: the size was found by fitting, not just clamped to a
    // limit.
    EXPECT_LT(m.fontSize, 200);
    EXPECT_GT(m.fontSize, 8);
    EXPECT_LE(m.width, 300);
    EXPECT_LE(m.height, 100);
}

TEST_F(TextTest, NoFaceDrawsNothing) {
    Mesh mesh;
    TextSettings st;
    st.face = nullptr;
    st.pixelsPerUnit = 1;
    // Calls LayoutText directly because the fixture's Layout would put sans in place of the null
    // face.
    EXPECT_EQ(LayoutText(device->Glyphs(), "text", st, mesh).glyphs, 0);
    EXPECT_TRUE(mesh.Empty());
}

}  // namespace
}  // namespace rt
