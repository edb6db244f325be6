// The tables the game ships, as the build converted them: complete, consistent, in both
// languages, and covering every text id the code and the screen templates use.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "data/ConfigManager.h"
#include "data/Localization.h"
#include "runtime/core/Json.h"
#include "tests/data/DataTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The shipped tables are loaded once and shared by the tests here, which only read them. The
// outcome is kept in `loaded`, because the load runs before any test that could report it. A
// failed ASSERT in SetUp() skips the test body, so no test goes on to use tables that did not
// load.
class TableContent : public ::testing::Test {
protected:
    // The tables are read the way the game reads them: through the runtime's asset roots,
    // where the build's Config/ comes first.
    static void SetUpTestSuite() {
        ConfigLoadTool::SetTableSource({});
        loaded = ConfigManager::Instance().LoadConfig(GameType::Gomoku);
    }
    void SetUp() override { ASSERT_TRUE(loaded) << ConfigManager::Instance().LoadError(); }

    static const ConfigManager& Config() { return ConfigManager::Instance(); }
    // A text counts as present only when its record exists and both languages are filled in.
    static bool HasText(std::uint32_t id) {
        const ConstStringData* t = Config().ConstStringData->GetData(id);
        return t != nullptr && !t->CN.empty() && !t->EN.empty();
    }
    static inline bool loaded = false;
};

TEST_F(TableContent, EveryTextTheGameNamesExistsInBothLanguages) {
    std::ifstream manifest(fs::path(GOMOKU_SOURCE_DIR) / "tests/data/text_ids_in_use.txt");
    ASSERT_TRUE(manifest.good());
    std::string line;
    int count = 0;
    while (std::getline(manifest, line)) {
        if (line.empty() || line[0] == '#') continue;
        // stoul stops at the first character that is not a digit, so a line may carry a note after
        // its id.
        const auto id = static_cast<std::uint32_t>(std::stoul(line));
        EXPECT_TRUE(HasText(id)) << "text " << id << " (" << line << ")";
        ++count;
    }
    // Guards against a manifest that was emptied or cut short, for which the loop would pass
    // without checking much. 33 is also the number of ids in the range 15 to 47 below.
    EXPECT_GE(count, 33);
    for (std::uint32_t id = 15; id <= 47; ++id) EXPECT_TRUE(HasText(id)) << id;
    // A message box without a title asks for text 0, which must stay empty.
    EXPECT_EQ(Config().ConstStringData->GetData(0), nullptr);
}

// Integer literals that form a whole argument of the call starting at `open` (the "(").
std::vector<std::uint32_t> LiteralArguments(const std::string& code, std::size_t open) {
    // Walks the text once with a bracket depth and cuts arguments at commas on depth 1. For "(15,
    // Pick(3), n)" the arguments are "15", "Pick( )" and "n", so only 15 is returned. If the text
    // ends before the closing bracket, the unfinished last argument is dropped.
    std::vector<std::uint32_t> ids;
    int depth = 0;
    std::string arg;
    auto flush = [&] {
        // The whole argument has to be a number, with an optional u suffix, so an expression such
        // as "base + 3" is not taken for an id.
        static const std::regex number(R"(^\s*(\d+)u?\s*$)");
        std::smatch m;
        if (std::regex_match(arg, m, number)) ids.push_back(static_cast<std::uint32_t>(std::stoul(m[1])));
        arg.clear();
    };
    for (std::size_t i = open; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '(' || c == '[' || c == '{') {
            // The outermost bracket only raises the depth; nested ones are also copied, so that an
            // argument such as "(3)" does not look like a plain number.
            if (depth++ > 0) arg += c;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) {
                flush();
                break;
            }
            arg += c;
        } else if (c == ',' && depth == 1) {
            flush();
        } else if (depth >= 1) {
            // Characters inside nested brackets become blanks, since numbers there belong to
            // another call. Commas at that depth end up here too and do not split the argument.
            arg += depth == 1 ? c : ' ';
        }
    }
    return ids;
}

TEST_F(TableContent, EveryTextIdLiteralInTheCodeExists) {
    const fs::path root(GOMOKU_SOURCE_DIR);
    // A set, so an id used in many places is reported once.
    std::set<std::uint32_t> missing;
    int calls = 0;
    for (const char* folder :
         {"game", "board", "framework", "ui", "resources", "data", "screens", "platform", "effects", "app"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string code = ReadAll(entry.path());
            for (const char* call : {"GetConstString", "ShowMessageBox"}) {
                for (std::size_t at = code.find(call); at != std::string::npos;
                     at = code.find(call, at + 1)) {
                    // Blanks and line breaks may stand between the name and its bracket. A longer
                    // identifier that merely begins with the name is passed over, because its next
                    // character is not "(".
                    const std::size_t open =
                        code.find_first_not_of(" \t\n", at + std::string_view(call).size());
                    if (open == std::string::npos || code[open] != '(') continue;
                    // Declarations are counted as well, but their parameters are not bare numbers
                    // and add no ids.
                    ++calls;
                    for (std::uint32_t id : LiteralArguments(code, open))
                        if (id != 0 && !HasText(id)) missing.insert(id);
                }
            }
        }
    }
    // Without this check a wrong source folder would find no calls and no missing ids, and so
    // pass.
    EXPECT_GT(calls, 0);
    EXPECT_TRUE(missing.empty()) << "text ids used in code but not in ConstStringData: "
                                 << ::testing::PrintToString(missing);
}

// Visits every LocalizationLanguage component in a template or scene tree.
void CollectLocalized(const rt::Json& node, std::vector<const rt::Json*>& out) {
    // The results point into the given tree, so the document has to outlive the list. A matching
    // node is searched further as well, which finds components at any depth.
    if (node.is_object()) {
        if (auto t = node.find("type"); t != node.end() && *t == "LocalizationLanguage") out.push_back(&node);
        for (const auto& [k, v] : node.items()) CollectLocalized(v, out);
    } else if (node.is_array()) {
        for (const auto& v : node) CollectLocalized(v, out);
    }
}

TEST_F(TableContent, EveryLocalizedTemplateTextHasItsText) {
    const fs::path root(GOMOKU_SOURCE_ASSETS);
    std::vector<std::string> problems;
    for (const char* folder : {"Prefabs", "Scenes"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            auto doc = rt::ParseJson(ReadAll(entry.path()), entry.path().string());
            if (!doc) {
                // Problems are collected instead of ending the test, so one run names them all,
                // files that do not parse included.
                problems.push_back(doc.error().ToString());
                continue;
            }
            std::vector<const rt::Json*> components;
            CollectLocalized(doc.value(), components);
            for (const rt::Json* c : components) {
                if (c->value("comType", 0) == 2) continue;  // a picture: its key is a sprite name
                const std::string key = c->value("key", std::string());
                if (key.empty()) continue;  // keeps its template text, only the font changes
                const bool numeric =
                    std::all_of(key.begin(), key.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
                // The digit check comes first because stoul throws on a key such as "abc"; the ||
                // keeps it from being called then.
                if (!numeric || !HasText(static_cast<std::uint32_t>(std::stoul(key))))
                    problems.push_back(entry.path().filename().string() + ": text key '" + key + "'");
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_F(TableContent, TextsAreFinishedAndAgreeAcrossLanguages) {
    static const std::regex placeholder(R"(\{\d+\})");
    // A multiset ignores order but keeps repeats: "{0} {1}" agrees with "{1} {0}", since word
    // order differs between languages, but "{0} {0}" does not agree with "{0}".
    auto placeholders = [](const std::string& s) {
        std::multiset<std::string> found;
        for (std::sregex_iterator it(s.begin(), s.end(), placeholder), end; it != end; ++it)
            found.insert(it->str());
        return found;
    };
    for (const ConstStringData* t : Config().ConstStringData->GetDataList()) {
        EXPECT_FALSE(t->CN.empty()) << t->ID;
        EXPECT_FALSE(t->EN.empty()) << t->ID;
        EXPECT_EQ(placeholders(t->CN), placeholders(t->EN)) << t->ID;
        std::string lower = t->CN + " " + t->EN;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        for (const char* marker : {"todo", "tbd", "placeholder", "lorem", "xxx", "待定", "占位"})
            EXPECT_EQ(lower.find(marker), std::string::npos) << t->ID << " contains " << marker;
    }
    // These two texts carry exactly one placeholder. Checking the English is enough, as the loop
    // above has compared it with the Chinese.
    for (std::uint32_t id : {18u, 30u})
        EXPECT_EQ(placeholders(Config().ConstStringData->GetData(id)->EN).size(), 1u) << id;
}

TEST_F(TableContent, EightDifficultiesWithRisingStarLimits) {
    const auto& levels = Config().AILevelData->GetDataList();
    ASSERT_EQ(levels.size(), 8u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Ids run from 1 in row order, so the row index is always the id less one.
        EXPECT_EQ(levels[i]->ID, i + 1);
        EXPECT_FALSE(levels[i]->NameCn.empty());
        EXPECT_FALSE(levels[i]->NameEn.empty());
        EXPECT_GT(levels[i]->Step, 5);  // a five needs at least five stones
        EXPECT_GE(levels[i]->Time, 60);
        if (i > 0) {
            // Neighbouring difficulties may share a limit; only a drop is an error.
            EXPECT_GE(levels[i]->Step, levels[i - 1]->Step);
            EXPECT_GE(levels[i]->Time, levels[i - 1]->Time);
        }
    }
}

TEST_F(TableContent, ChaptersOpenInOrderWithRisingDefence) {
    const auto& chapters = Config().BigLevelData->GetDataList();
    ASSERT_GE(chapters.size(), 2u);
    std::size_t levelsInChapters = 0;
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const BigLevelData& c = *chapters[i];
        EXPECT_EQ(c.ID, i + 1);
        EXPECT_GE(c.Deep, 1);
        EXPECT_LE(c.Deep, 8);
        if (i == 0) {
            EXPECT_EQ(c.UnlockLevel, 0u);
        } else {
            // Strictly rising from chapter to chapter, and the last chapter has to end at 8.
            EXPECT_GT(c.Deep, chapters[i - 1]->Deep);
            // Opened by the last level of the chapter before it.
            EXPECT_EQ(c.UnlockLevel, chapters[i - 1]->ID * SMALLLEVEL_MAXCOUNT +
                                         static_cast<std::uint32_t>(chapters[i - 1]->LevelNum));
            EXPECT_NE(Config().SmallLevelData->GetData(c.UnlockLevel), nullptr) << c.ID;
        }
        // An ASSERT, because the count is cast to an unsigned type below, where a negative one
        // would become huge.
        ASSERT_GT(c.LevelNum, 0);
        for (std::int32_t n = 1; n <= c.LevelNum; ++n)
            EXPECT_NE(
                Config().SmallLevelData->GetData(c.ID * SMALLLEVEL_MAXCOUNT + static_cast<std::uint32_t>(n)),
                nullptr)
                << c.ID << "/" << n;
        levelsInChapters += static_cast<std::size_t>(c.LevelNum);
    }
    EXPECT_EQ(chapters.back()->Deep, 8);
    // The levels of each chapter were looked up one by one above. Equal totals then show that the
    // table has no extra rows belonging to no chapter.
    EXPECT_EQ(Config().SmallLevelData->Count(), levelsInChapters);
    // Levels are listed chapter by chapter in playing order (the advertising level count relies on it).
    const auto& levels = Config().SmallLevelData->GetDataList();
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end(), [](auto a, auto b) { return a->ID < b->ID; }));
}

TEST_F(TableContent, EnoughDistinctOpponentNamesReachableByTheDraw) {
    const auto& names = Config().mPvpNameData->GetDataList();
    ASSERT_GE(names.size(), 50u);
    std::set<std::string> cn, en;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The match draws ids 0 .. count - 2, so ids run from 0 without gaps.
        EXPECT_EQ(names[i]->ID, i);
        // insert() reports false in `second` when the name is already in the set, so a duplicate
        // fails here and is printed.
        EXPECT_TRUE(cn.insert(names[i]->NameCN).second) << names[i]->NameCN;
        EXPECT_TRUE(en.insert(names[i]->NameEN).second) << names[i]->NameEN;
        EXPECT_LE(names[i]->NameEN.size(), 16u) << names[i]->NameEN;  // fits the player label
    }
}

TEST_F(TableContent, RulePagesHaveTitlesPicturesAndText) {
    const auto& pages = Config().RuleData->GetDataList();
    // Also protects the use of pages[0] at the end of the test.
    ASSERT_GE(pages.size(), 5u);
    for (const RuleData* page : pages) {
        EXPECT_FALSE(page->NameCN.empty());
        EXPECT_FALSE(page->NameEN.empty());
        EXPECT_FALSE(page->WordID.empty());
        EXPECT_FALSE(page->ChessboardID.empty());
        // The page's body text, from which its text picture is drawn: text 200 + page id.
        EXPECT_TRUE(HasText(200 + page->ID)) << page->ID;
    }
    // Name() picks its column by the device language, so a Chinese device has to yield NameCN.
    datatest::DeviceLanguage device("zh-CN");
    EXPECT_EQ(pages[0]->Name(), pages[0]->NameCN);
}

}  // namespace
