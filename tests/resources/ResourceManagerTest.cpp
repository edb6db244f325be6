// The resource manager: per-path cache, prefixes, missing-asset logs, atlases in loading order.
#include <gtest/gtest.h>

#include "resources/PreloadedResManager.h"
#include "resources/ResourceManager.h"
#include "tests/resources/TestSupport.h"

namespace {

using restest::ResourceFixture;
using restest::Svg;

// Starts with a space because the tests build the expected line as the full path plus this text.
// CountLines compares whole lines, so a change of one character in the logged wording turns every
// expected count into 0.
const std::string kMissing = " asset == null pls check the path";
const std::string kTag = "ResourceManager";

// Builds the index that LoadAtlas reads. The file entries carry the "Image/" folder but no
// extension. AtlasJson("Pack", {"a"}) gives {"sprites": {"a": {"file": "Image/Pack/a", "size":
// [40, 20]}}}, and an empty list gives an empty sprites object. Names go in unescaped, so they
// must not contain quotes or backslashes.
std::string AtlasJson(const std::string& atlas, const std::vector<std::string>& sprites) {
    std::string json = "{\"sprites\": {";
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // The comma goes in front of each entry except the first, which avoids a trailing comma
        // that JSON forbids. One operand has to be a std::string, since two character pointers
        // cannot be added.
        json += (i ? "," : "") + std::string("\"") + sprites[i] + "\": {\"file\": \"Image/" + atlas + "/" +
                sprites[i] + "\", \"size\": [40, 20]}";
    }
    return json + "}}";
}

class ResourceManagerTest : public ResourceFixture {
protected:
    // The base set-up has to come first: it puts the scratch folder, the scene and the log capture
    // in place before the manager is asked for. If the assertion fails here, gtest skips the test
    // body, so the tests use rm_ without checking it again.
    void SetUp() override {
        ResourceFixture::SetUp();
        rm_ = ResourceManager::Instance();
        ASSERT_NE(rm_, nullptr);
    }
    // An atlas "NAME" whose sprites each have their own file.
    void WriteAtlas(const std::string& atlas, const std::vector<std::string>& sprites) {
        assets_->Write("Atlas/" + atlas + ".json", AtlasJson(atlas, sprites));
        // The index names files without extension, while the file on disk needs ".svg". The 40 x
        // 20 size repeats the one in the index.
        for (const auto& s : sprites) assets_->Write("Image/" + atlas + "/" + s + ".svg", Svg(40, 20));
    }
    // Borrowed, not owned: SetUp fetches it anew for each test and nothing here deletes it.
    ResourceManager* rm_ = nullptr;
};

TEST_F(ResourceManagerTest, SamePathLoadsOnceAndMissingPathLogsEveryTime) {
    assets_->Write("Image/Icons/star.svg", Svg(32, 32));
    // The short name gets the "Image/" prefix, and the cache key is that full path without
    // extension, as the IsCached check below shows.
    auto first = rm_->LoadSprite("Icons/star");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(rm_->IsCached("Image/Icons/star"));
    // Gone from disk: a second load must come from the cache, not the file.
    assets_->Remove("Image/Icons/star.svg");
    // The sprite library keeps a cache of its own. Unless it is emptied too, it could answer for
    // the removed file, and the test would not show that the manager remembered the sprite.
    rt::SpriteLibrary::Instance().ClearCache();
    EXPECT_EQ(rm_->LoadSprite("Icons/star"), first);
    // The generic load takes the full path and finds the entry made by the typed load, so both
    // share one cache.
    EXPECT_EQ(rm_->Load<rt::Sprite>("Image/Icons/star"), first);

    // A missing path is not cached; each typed load logs the line for the full path twice
    // (once by the cached load, once by the typed loader).
    EXPECT_EQ(rm_->LoadSprite("Icons/none"), nullptr);
    EXPECT_EQ(rm_->LoadSprite("Icons/none"), nullptr);
    EXPECT_FALSE(rm_->IsCached("Image/Icons/none"));
    // Two failed calls at two lines each make 4. The generic load that follows adds one more,
    // which gives the 5 below.
    EXPECT_EQ(CountLines("Image/Icons/none" + kMissing, kTag), 4);
    // The generic load logs once.
    EXPECT_EQ(rm_->Load<rt::Sprite>("Image/Icons/none"), nullptr);
    EXPECT_EQ(CountLines("Image/Icons/none" + kMissing, kTag), 5);
}

// The kind asked for is checked against the cached asset. A mismatch gives null, but it neither
// evicts the sprite nor adds a second entry for the same path.
TEST_F(ResourceManagerTest, PathCachedAsAnotherKindGivesEmptyAndKeepsTheCachedAsset) {
    assets_->Write("Image/pic.svg", Svg(10, 10));
    auto sprite = rm_->Load<rt::Sprite>("Image/pic");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(rm_->Load<TextureAsset>("Image/pic"), nullptr);
    EXPECT_EQ(rm_->Load<rt::Sprite>("Image/pic"), sprite);
    // An exact count also relies on the manager holding nothing when the test begins.
    EXPECT_EQ(rm_->CachedCount(), 1u);
}

// Each typed loader reads from its own folder.
TEST_F(ResourceManagerTest, TypedLoadersUseTheirPrefixes) {
    assets_->Write("Prefabs/UI/HintUI.json", R"({"name": "HintUI"})");
    assets_->Write("Effect/Spark.json", R"({"name": "Spark"})");
    assets_->Write("Image/Solo.svg", Svg(12, 8));
    assets_->Write("Texture/Board.svg", Svg(64, 64));
    assets_->Write("Atlas/Pack.json", AtlasJson("Pack", {"a"}));
    assets_->Write("Image/Pack/a.svg", Svg(40, 20));
    // 2205 frames at 22050 Hz last 0.1 s, the length expected further down.
    assets_->WriteBytes("Sound/Ping.wav", restest::MakeWav(1, 22050, 2205));
    assets_->Write("Font/Plain.json", R"({"family": "DejaVu Sans"})");
    assets_->Write(
        "Animator/Blink.json",
        R"({"default": "blink", "clips": {"blink": {"fps": 10, "loop": false, "frames": ["Image/Solo", "Image/Solo"]}}})");
    assets_->Write("Config/Table_1.json", R"({"rows": []})");

    struct Case {
        const char* path;
        bool loaded;
    };
    // The loads run while this array is being filled, from top to bottom, so all of them are
    // finished before the loop looks at the cache. Each path spells out the prefix that the loader
    // beside it must have added to the short name.
    const Case cases[] = {
        {"Prefabs/UI/HintUI", rm_->LoadUI("HintUI") != nullptr},
        {"Effect/Spark", rm_->LoadEffectObj("Spark") != nullptr},
        {"Image/Solo", rm_->LoadSprite("Solo") != nullptr},
        {"Texture/Board", rm_->LoadTexture("Board") != nullptr},
        {"Atlas/Pack", rm_->LoadAtlas("Pack") != nullptr},
        {"Sound/Ping", rm_->LoadAudioClip("Ping") != nullptr},
        {"Font/Plain", rm_->LoadFont("Plain") != nullptr},
        {"Animator/Blink", rm_->LoadAnimationClip("Blink") != nullptr},
        {"Config/Table_1", rm_->LoadBytes("Table_1") != nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.loaded) << c.path;
        EXPECT_TRUE(rm_->IsCached(c.path)) << c.path;
    }
    EXPECT_EQ(rm_->LoadAudioClip("Ping")->Length(), 0.1f);
    EXPECT_EQ(rm_->LoadTexture("Board")->width(), 64.0f);
    auto animator = rm_->LoadAnimationClip("Blink");
    EXPECT_EQ(animator->defaultClip, "blink");
    ASSERT_EQ(animator->clips.count("blink"), 1u);
    // Both frames name the same sprite and still count as 2, so repeated frames are kept.
    EXPECT_EQ(animator->clips.at("blink").frames.size(), 2u);
    EXPECT_FALSE(animator->clips.at("blink").loop);
    EXPECT_EQ(rm_->LoadBytes("Table_1")->text(), R"({"rows": []})");
    // A name resolves only under its own prefix.
    EXPECT_EQ(rm_->LoadSprite("Board"), nullptr);
    EXPECT_EQ(CountLines("Image/Board" + kMissing, kTag), 2);
}

// Broken files never crash and are not cached; each is reported with its path.
TEST_F(ResourceManagerTest, MalformedAssetsGiveEmpty) {
    // Each file fails at a different point: JSON that is cut short, a number where a file path
    // belongs, a RIFF header without usable chunks, a string where a list of frames belongs, and
    // an SVG tag that is never closed.
    assets_->Write("Prefabs/UI/Broken.json", R"({"name": "Broken", "children": [)");
    assets_->Write("Atlas/Bad.json", R"({"sprites": {"x": {"file": 3}}})");
    assets_->Write("Sound/Noise.wav", "RIFF....WAVEjunk");
    assets_->Write("Animator/Odd.json", R"({"clips": {"a": {"frames": "not a list"}}})");
    assets_->Write("Image/Garbled.svg", "<svg width='abc'");
    EXPECT_EQ(rm_->LoadUI("Broken"), nullptr);
    EXPECT_EQ(rm_->LoadAtlas("Bad"), nullptr);
    EXPECT_EQ(rm_->LoadAudioClip("Noise"), nullptr);
    EXPECT_EQ(rm_->LoadAnimationClip("Odd"), nullptr);
    rm_->LoadSprite("Garbled");  // may load with no size; must not crash
    // The name climbs out of the Font folder and back in. It must give null, although the plain
    // name "mljxx" resolves in the shipped assets test.
    EXPECT_EQ(rm_->LoadFont("../Font/mljxx"), nullptr);
    for (const char* path : {"Prefabs/UI/Broken", "Atlas/Bad", "Sound/Noise", "Animator/Odd"}) {
        EXPECT_FALSE(rm_->IsCached(path)) << path;
        // One typed load of a broken file leaves the same two lines as a missing file, so this log
        // line alone does not tell the two cases apart.
        EXPECT_EQ(CountLines(std::string(path) + kMissing, kTag), 2) << path;
    }
    EXPECT_TRUE(log_->Contains("Prefabs/UI/Broken"));
}

TEST_F(ResourceManagerTest, SpriteNameInTwoAtlasesResolvesToTheOneLoadedFirst) {
    WriteAtlas("Common", {"shared", "onlyCommon"});
    WriteAtlas("Level", {"shared", "onlyLevel"});
    rm_->PreloadAtlas(std::vector<std::string>{"Common", "Level"});
    auto shared = rm_->LoadSpriteForAtlas("shared");
    ASSERT_NE(shared, nullptr);
    // Both atlases hold "shared" with images of equal size, so the resource path is what tells
    // which one was picked.
    EXPECT_EQ(shared->resourcePath, "Image/Common/shared");
    EXPECT_EQ(rm_->LoadSpriteForAtlas("onlyLevel")->resourcePath, "Image/Level/onlyLevel");
    EXPECT_EQ(rm_->LoadSpriteForAtlas("nowhere"), nullptr);
}

// The reverse of the order used in the test above. A search sorted by name would pick Common here,
// so only the order of the preload calls can explain Level.
TEST_F(ResourceManagerTest, LoadingOrderNotNameDecidesTheAtlas) {
    WriteAtlas("Common", {"shared"});
    WriteAtlas("Level", {"shared"});
    rm_->PreloadAtlas("Level");
    rm_->PreloadAtlas("Common");
    EXPECT_EQ(rm_->LoadSpriteForAtlas("shared")->resourcePath, "Image/Level/shared");
}

TEST_F(ResourceManagerTest, PreloadKeepsEachAtlasOnceAndSkipsMissingOnes) {
    WriteAtlas("Common", {"a"});
    rm_->PreloadAtlas("Common");
    rm_->PreloadAtlas("Common");
    rm_->PreloadAtlas("Nope");
    ASSERT_EQ(rm_->Atlases().size(), 1u);
    EXPECT_EQ(rm_->Atlases()[0]->name(), "Common");
    // The failed preload logs like any typed load and leaves no empty entry in the list, which
    // still has size 1.
    EXPECT_EQ(CountLines("Atlas/Nope" + kMissing, kTag), 2);
    // Unloading and loading again gives a new asset but still one list entry.
    rm_->UnloadAsset("Atlas/Common");
    EXPECT_FALSE(rm_->IsCached("Atlas/Common"));
    rm_->PreloadAtlas("Common");
    EXPECT_EQ(rm_->Atlases().size(), 1u);
    EXPECT_TRUE(rm_->IsCached("Atlas/Common"));
}

TEST_F(ResourceManagerTest, UnloadForgetsThePathSoTheNextLoadReadsAgain) {
    assets_->Write("Image/v.svg", Svg(10, 10));
    auto before = rm_->LoadSprite("v");
    rm_->UnloadAsset("Image/v");
    // Unloading a path that was never loaded has to be harmless.
    rm_->UnloadAsset("Image/never-loaded");
    rt::SpriteLibrary::Instance().ClearCache();
    // Same path, new width: 10 before and 30 now, with the height unchanged. The width checked
    // below therefore shows which version of the file was read.
    assets_->Write("Image/v.svg", Svg(30, 10));
    auto after = rm_->LoadSprite("v");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->width, 30.0f);
}

TEST_F(ResourceManagerTest, PreloadedResManagerPreloadsCommonGomokuLevelInOrder) {
    // The files are written in the opposite order to the one expected, so the result cannot come
    // from the order of creation. "x" is missing from Common and present in the other two, which
    // makes Gomoku the first atlas that can supply it.
    WriteAtlas("Level", {"x"});
    WriteAtlas("Gomoku", {"x"});
    WriteAtlas("Common", {"y"});
    PreloadedResManager::Instance()->PreloadAtlas();
    ASSERT_EQ(rm_->Atlases().size(), 3u);
    EXPECT_EQ(rm_->Atlases()[0]->name(), "Common");
    EXPECT_EQ(rm_->Atlases()[1]->name(), "Gomoku");
    EXPECT_EQ(rm_->Atlases()[2]->name(), "Level");
    EXPECT_EQ(rm_->LoadSpriteForAtlas("x")->resourcePath, "Image/Gomoku/x");
}

// The shipped atlases: every sprite the templates can name has its own readable file.
class ShippedAssetsTest : public ResourceFixture {};

// Nothing is written to the scratch folder here, so lookups fall through to the asset roots that
// were set before it was put in front.
TEST_F(ShippedAssetsTest, EveryAtlasSpriteHasItsImage) {
    auto* rm = ResourceManager::Instance();
    PreloadedResManager::Instance()->PreloadAtlas();
    ASSERT_EQ(rm->Atlases().size(), 3u);
    int sprites = 0;
    for (const auto& atlas : rm->Atlases()) {
        EXPECT_GT(atlas->spriteCount(), 0) << atlas->name();
        for (const std::string& name : atlas->SpriteNames()) {
            auto sprite = atlas->GetSprite(name);
            // Fatal on null, because the next lines read through the pointer.
            ASSERT_NE(sprite, nullptr) << atlas->name() << ":" << name;
            EXPECT_FALSE(sprite->file.empty()) << name;
            EXPECT_GT(sprite->width, 0.0f) << name;
            ++sprites;
        }
    }
    // A lower bound on the total, so the loops above cannot pass by visiting only a handful of
    // sprites.
    EXPECT_GT(sprites, 50);
    // Names the game looks up directly.
    for (const char* name :
         {"tu_qipan", "qizi_hei", "qizi_bai", "tu_xiaoguan_", "tu_xiaoguan_hui", "btn_blue"}) {
        // These lookups search the atlases preloaded at the top of the test. The textures after
        // them are loaded by path and do not depend on that step.
        EXPECT_NE(rm->LoadSpriteForAtlas(name), nullptr) << name;
    }
    EXPECT_NE(rm->LoadTexture("bg_main"), nullptr);
    EXPECT_NE(rm->LoadTexture("bg_game"), nullptr);
    // The rule pages' example boards.
    for (int i = 1; i <= 8; ++i) EXPECT_NE(rm->LoadTexture("rule_board_" + std::to_string(i)), nullptr) << i;
}

TEST_F(ShippedAssetsTest, FontNamesResolveToInstalledFonts) {
    for (const char* name : {"mljxx", "showcardgothic"}) {
        auto face = ResourceManager::Instance()->LoadFont(name);
        ASSERT_NE(face, nullptr) << name;
        // Must stay fatal and come before front(), which is undefined on an empty list.
        ASSERT_FALSE(face->files.empty()) << name;
        EXPECT_FALSE(face->files.front().path.empty()) << name;
    }
}

}  // namespace
