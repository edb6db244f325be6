// Atlas indexes, image sizes and sprite references.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/core/Assets.h"
#include "runtime/render/RenderSupport.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/Texture.h"

namespace rt {
namespace {

// The two names are out of alphabetical order on purpose, so a parser that sorts its entries would
// swap them and fail. The 30.5 shows that a fractional size is kept, and "zeta" shows that a
// border may be left out.
TEST(AtlasIndex, KeepsFileOrderAndReadsBorders) {
    AtlasIndex index;
    std::string error;
    ASSERT_TRUE(ParseAtlasIndex(R"({"sprites": {
      "zeta": {"file": "Image/A/zeta", "size": [10, 20]},
      "alpha": {"file": "Image/A/alpha", "size": [30.5, 40], "border": [1, 2, 3, 4]}}})",
                                "Atlas/A.json", index, error))
        << error;
    // This must stop the test on failure, because the lines below index both entries.
    ASSERT_EQ(index.entries.size(), 2u);
    EXPECT_EQ(index.entries[0].name, "zeta");  // file order, not sorted
    EXPECT_EQ(index.entries[1].name, "alpha");
    EXPECT_FLOAT_EQ(index.entries[1].width, 30.5f);
    EXPECT_FLOAT_EQ(index.entries[1].border[0], 1);
    EXPECT_FLOAT_EQ(index.entries[1].border[3], 4);
    EXPECT_EQ(index.Find("alpha")->file, "Image/A/alpha");
    EXPECT_EQ(index.Find("beta"), nullptr);
}

TEST(AtlasIndex, RejectsMalformedFilesNamingThePlace) {
    struct Case {
        const char* text;
        const char* expected;  // part of the error
    };
    // The cases go from the outside in: the text, the top-level object, one entry, then its
    // fields. In the field cases everything before the tested field is well formed, so the error
    // has to name that field. An empty file name is rejected just like an absent one.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"sprites\": {", "not valid JSON"},
        {"[1,2]", "\"sprites\" object"},
        {"{\"sprites\": []}", "\"sprites\" object"},
        {R"({"sprites": {"a": 3}})", "sprites.a: expected an object"},
        {R"({"sprites": {"a": {"size": [1, 1]}}})", "sprites.a.file"},
        {R"({"sprites": {"a": {"file": "", "size": [1, 1]}}})", "sprites.a.file"},
        {R"({"sprites": {"a": {"file": "x", "size": [1]}}})", "sprites.a.size"},
        {R"({"sprites": {"a": {"file": "x", "size": [-1, 1]}}})", "sprites.a.size"},
        {R"({"sprites": {"a": {"file": "x", "size": ["1", 1]}}})", "sprites.a.size"},
        {R"({"sprites": {"a": {"file": "x", "size": [1, 1], "border": [1, 2, 3]}}})", "sprites.a.border"},
    };
    for (const auto& c : cases) {
        // A fresh index and error for each case keep one case's message from satisfying the next.
        AtlasIndex index;
        std::string error;
        EXPECT_FALSE(ParseAtlasIndex(c.text, "Atlas/Bad.json", index, error)) << c.text;
        EXPECT_NE(error.find("Atlas/Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(ImageNativeSize, ReadsSvgAttributesViewBoxAndPng) {
    const std::string dir = testing::TempDir();
    struct Case {
        const char* name;
        std::string content;
        bool ok;
        float w, h;
    };
    // The explicit length is needed because the header holds zero bytes, and a plain C string
    // would end at the first one. The 24 bytes are 8 of signature, 4 of chunk length, 4 of chunk
    // type and 4 each of big-endian width and height: 0x012c is 300 and 0x32 is 50.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x2c\0\0\0\x32", 24);
    // Width and height win when both are usable, with or without "px". In c.svg the percentage
    // width makes the reader turn to the viewBox for both sides, so the result is 8 x 9 and the
    // height of 20 is not used. Its commas also show that the viewBox need not be split by spaces.
    const Case cases[] = {
        {"a.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='120px' height='60'></svg>", true, 120, 60},
        {"b.svg", "<?xml version='1.0'?>\n<svg\n viewBox=\"0 0 33 44\"></svg>", true, 33, 44},
        {"c.svg", "<svg width='50%' height='20' viewBox='0,0,8,9'></svg>", true, 8, 9},
        {"d.svg", "<svg></svg>", false, 0, 0},
        {"e.png", png, true, 300, 50},
        {"f.txt", "hello", false, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string file = dir + "/" + c.name;
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before it is read back. Binary mode keeps the line-end bytes in the PNG signature
        // unchanged.
        std::ofstream(file, std::ios::binary) << c.content;
        float w = 0, h = 0;
        EXPECT_EQ(ReadImageNativeSize(file, w, h), c.ok) << c.name;
        if (c.ok) {
            EXPECT_FLOAT_EQ(w, c.w) << c.name;
            EXPECT_FLOAT_EQ(h, c.h) << c.name;
        }
    }
}

class SpriteLibraryTest : public testing::Test {
protected:
    // The library is a single shared instance, so sprites cached or a resolver installed by an
    // earlier test would otherwise answer here.
    void SetUp() override {
        Assets::SetRoots({RENDER_TEST_ASSETS});
        SpriteLibrary::Instance().ClearCache();
        SpriteLibrary::Instance().SetResolver(nullptr);
    }
    // The resolver test installs a lambda that refers to its own local vector, so it must not
    // outlive that test.
    void TearDown() override { SpriteLibrary::Instance().SetResolver(nullptr); }
};

TEST_F(SpriteLibraryTest, ResolvesAtlasSpritesAndSingleImages) {
    auto& lib = SpriteLibrary::Instance();
    SpriteRef panel = lib.Resolve("Atlas/Test:panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->name, "panel");
    EXPECT_TRUE(panel->HasBorder());
    EXPECT_FLOAT_EQ(panel->border[2], 20);
    EXPECT_NE(panel->file.find("panel.svg"), std::string::npos);
    EXPECT_EQ(lib.Resolve("Atlas/Test:panel"), panel);  // cached

    SpriteRef single = lib.Resolve("Image/Test/stone");
    ASSERT_TRUE(single);
    EXPECT_FLOAT_EQ(single->width, 64);  // from the SVG itself
    EXPECT_FALSE(single->HasBorder());
}

TEST_F(SpriteLibraryTest, MissingThingsGiveNoSprite) {
    auto& lib = SpriteLibrary::Instance();
    EXPECT_FALSE(lib.Resolve("Atlas/Nope:red"));
    EXPECT_FALSE(lib.Resolve("Atlas/Test:nope"));
    EXPECT_FALSE(lib.Resolve("Atlas/Test:gone"));  // listed, but its file is missing
    EXPECT_FALSE(lib.Resolve("Image/Test/nothing"));
    EXPECT_FALSE(lib.Resolve("Image/../../etc/passwd"));
    EXPECT_FALSE(lib.Resolve(""));
}

TEST_F(SpriteLibraryTest, AnInstalledResolverReplacesTheDefault) {
    auto& lib = SpriteLibrary::Instance();
    std::vector<std::string> asked;
    lib.SetResolver([&](std::string_view ref) {
        asked.emplace_back(ref);
        // Goes through LoadDefault because Resolve would come back to this same resolver.
        return SpriteLibrary::Instance().LoadDefault("Atlas/Test:red");
    });
    SpriteRef s = lib.Resolve("anything");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "red");
    // Comparing the whole list checks that the resolver was asked exactly once, with the reference
    // as it was given.
    EXPECT_EQ(asked, std::vector<std::string>{"anything"});
}

// Walks every size from 1 to 5000 in order, so each bucket can be compared with the one before it.
// A request of 100 gets 112, well under its limit of 100 + 25 + 1 = 126.
TEST(TextureBuckets, StepAtMostAQuarterAndNeverShrink) {
    int previous = 0;
    for (int px = 1; px <= 5000; ++px) {
        const int b = TextureCache::Bucket(px);
        // Beyond 4096 a bucket need not cover the request, only reach 4096.
        EXPECT_GE(b, std::min(px, 4096));
        EXPECT_GE(b, previous);
        if (px > 16 && px <= 4096) EXPECT_LE(b, px + px / 4 + 1) << px;
        previous = b;
    }
    EXPECT_EQ(TextureCache::Bucket(100), 112);
    EXPECT_EQ(TextureCache::Bucket(64), 64);
}

}  // namespace
}  // namespace rt
