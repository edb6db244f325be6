// Asset lookup (roots, extensions, rejected paths) and the log (sinks, daily file).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/core/Assets.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Two asset roots (build, source) in a temporary folder, with a file outside both.
class AssetRoots : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test runs apart, and the removal clears what an earlier
        // process with the same id may have left.
        base = fs::temp_directory_path() / ("assets-test-" + std::to_string(getpid()));
        fs::remove_all(base);
        // The same path holds different text in each root, so the text read tells which root
        // answered. secret.txt lies one level above both roots: "../secret.txt" names a file that
        // exists, and its refusal can't be mistaken for a missing file.
        Write("build/Config/Table.json", "build");
        Write("source/Config/Table.json", "source");
        Write("source/Image/Icon.png", "png");
        Write("source/Image/Icon.svg", "svg");
        Write("secret.txt", "outside");
        // The roots are process-wide, so TearDown has to put these back for later tests.
        saved = Assets::Roots();
        Assets::SetRoots({(base / "build").string(), (base / "source").string()});
    }
    void TearDown() override {
        Assets::SetRoots(saved);
        fs::remove_all(base);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((base / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(base / rel) << text;
    }
    fs::path base;
    std::vector<std::string> saved;
};

TEST_F(AssetRoots, BuildRootFirstThenSourceInExtensionOrder) {
    EXPECT_EQ(Assets::ReadText("Config/Table", {".json"}).value(), "build");
    // Both icons are in the same root, so only the order of the extension list decides which one
    // is read.
    EXPECT_EQ(Assets::ReadText("Image/Icon", {".svg", ".png"}).value(), "svg");
    EXPECT_EQ(Assets::ReadText("Image/Icon", {".png", ".svg"}).value(), "png");
    EXPECT_EQ(Assets::ReadText("Image/Icon.png").value(), "png");
    auto missing = Assets::ReadText("Image/None", {".svg", ".png"});
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().ToString(), "Image/None (.svg|.png): asset not found");
}

TEST_F(AssetRoots, PathsThatCouldLeaveTheRootsAreRejected) {
    for (const char* bad : {"../secret.txt", "Config/../../secret.txt", "/etc/passwd", "./Config/Table.json",
                            "Config//Table", "", "C:\\x", "Config\\Table.json", "Config/."}) {
        EXPECT_FALSE(Assets::CheckPath(bad).empty()) << bad;
        // With ".json" added, "Config//Table" would reach a real file on disk, so it is the form
        // of the path that gets it refused. Find and ReadText must refuse it themselves, without
        // the caller asking CheckPath first.
        EXPECT_FALSE(Assets::Find(bad, {"", ".json"}).has_value()) << bad;
        EXPECT_FALSE(Assets::ReadText(bad).ok()) << bad;
    }
    EXPECT_TRUE(Assets::CheckPath("Prefabs/UI/HintUI").empty());
    EXPECT_TRUE(Assets::CheckPath("Levels/1/..hidden").empty());  // a dotted name is not ".."
}

TEST(Log, SinksSeeExactLinesAndDailyFileIsWritten) {
    fs::path dir = fs::temp_directory_path() / ("log-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    Log::SetFileFolder(dir.string());
    Log::SetStderr(false);
    {
        LogCapture capture;
        Log::Error("StateMachine", "状态不存在");
        // The capture receives this line but the file must not: the file has a minimum level and a
        // sink sees lines below it too.
        Log::Debug("Board", "below the file level");
        auto lines = capture.Lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        EXPECT_EQ(lines[0].tag, "StateMachine");
        EXPECT_EQ(lines[0].text, "状态不存在");
        EXPECT_EQ(lines[1].level, LogLevel::Debug);
    }
    // These settings are process-wide, so they are reset for the tests that follow.
    Log::SetFileFolder("");
    Log::SetStderr(true);
    LocalDateTime d = Clock::Main().LocalNow();
    char name[32];
    // Month and day are padded to two digits: 5 March 2026 gives log-2026-03-05.txt.
    std::snprintf(name, sizeof name, "log-%04d-%02d-%02d.txt", d.year, d.month, d.day);
    std::ifstream in(dir / name);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("E [StateMachine] 状态不存在"), std::string::npos) << all;
    EXPECT_EQ(all.find("below the file level"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rt
