// The game history: records round-trip, damaged ones are skipped, and the ring keeps the newest 200.
#include <gtest/gtest.h>

#include "game/GameHistory.h"
#include "runtime/core/Prefs.h"

namespace {

// Checks the one-line text form of a game record and the ring of stored records built on it.
// Encoding writes name=value fields, and decoding gives back a record or a reason for refusing the
// line. The store tests add records that differ only in their seconds, which act as a serial
// number showing which ones survive and in what order. They touch the stored keys directly only to
// count slots, plant a high count or damage a line.
GameRecord Sample(std::int32_t seconds) {
    GameRecord r;
    r.mode = GameModel::Level;
    r.rule = RuleSet::Renju;
    r.level = 30012;
    r.player = ChessType::White;
    r.result = GameResult::Lose;
    r.startUtc = 1798243200;
    r.seconds = seconds;
    r.presetStones = 2;
    r.moves = {{7, 7}, {8, 8}, {9, 9}, {0, 14}};
    return r;
}

// Non-fatal checks, so one run reports every field that differs. A field added to GameRecord must
// be added here too, or the round-trip tests will not notice its loss.
void ExpectSame(const GameRecord& a, const GameRecord& b) {
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.rule, b.rule);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.player, b.player);
    EXPECT_EQ(a.result, b.result);
    EXPECT_EQ(a.startUtc, b.startUtc);
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.presetStones, b.presetStones);
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_EQ(a.opening, b.opening);
    EXPECT_EQ(a.swapsAfter, b.swapsAfter);
}

class GameHistoryStore : public ::testing::Test {
protected:
    // The store is shared by the whole process, so each test opens an empty in-memory one and
    // closes it afterwards. A failed open is fatal here, and googletest then skips the test body.
    void SetUp() override { ASSERT_TRUE(rt::PrefsStore::Main().Open(":memory:")); }
    void TearDown() override { rt::PrefsStore::Main().Close(); }
};

TEST(GameRecordText, RoundTripsEveryField) {
    const GameRecord r = Sample(95);
    const std::string text = EncodeGameRecord(r);
    // The exact text is pinned, since lines already stored must stay readable. A move is a column
    // letter from x and a row number of 15 - y, so (7, 7) becomes h8 and (0, 14) becomes a1.
    EXPECT_EQ(
        text,
        "v1;mode=2;rule=1;level=30012;player=2;result=1;start=1798243200;secs=95;preset=2;moves=h8i7j6a1");
    std::optional<GameRecord> back = DecodeGameRecord(text);
    ASSERT_TRUE(back.has_value());
    ExpectSame(*back, r);
    // A field of a later version is ignored, the rest still reads.
    EXPECT_TRUE(DecodeGameRecord(text + ";comment=x").has_value());

    // Under an opening rule the rule and its swaps are kept; without swaps the field is empty.
    GameRecord opened = Sample(95);
    opened.opening = OpeningRule::Soosorv8;
    opened.swapsAfter = {3, 4};
    const std::string openedText = EncodeGameRecord(opened);
    // The two optional fields go directly before the moves. The base text above shows that a
    // record without an opening rule omits both.
    EXPECT_NE(openedText.find(";opening=soosorv8;swaps=3,4;moves="), std::string::npos) << openedText;
    back = DecodeGameRecord(openedText);
    ASSERT_TRUE(back.has_value());
    ExpectSame(*back, opened);
    opened.swapsAfter.clear();
    back = DecodeGameRecord(EncodeGameRecord(opened));
    ASSERT_TRUE(back.has_value());
    ExpectSame(*back, opened);
}

// The rule field keeps the 0/1 of lines written before rule sets, and names the later rules.
TEST(GameRecordText, StoresEveryRuleAndReadsOldLines) {
    const struct {
        RuleSet rule;
        const char* field;
    } cases[] = {{RuleSet::Freestyle, "rule=0"},
                 {RuleSet::Renju, "rule=1"},
                 {RuleSet::Standard, "rule=standard"},
                 {RuleSet::Caro, "rule=caro"}};
    for (const auto& c : cases) {
        GameRecord r = Sample(3);
        r.rule = c.rule;
        const std::string text = EncodeGameRecord(r);
        // The separators on both sides make this match a whole field, so rule=1 cannot be found
        // inside a longer value.
        EXPECT_NE(text.find(std::string(";") + c.field + ";"), std::string::npos) << text;
        std::optional<GameRecord> back = DecodeGameRecord(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(back->rule, c.rule) << text;
    }
    // A line as the game wrote it before rule sets.
    std::optional<GameRecord> old = DecodeGameRecord(
        "v1;mode=1;rule=0;level=0;player=1;result=0;start=1798243200;secs=1;preset=0;moves=d8d7");
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(old->rule, RuleSet::Freestyle);
    // Only 0 and 1 are read as numbers. Later rules must be given by name, in exact case, and an
    // empty value is refused too.
    for (const char* bad : {"rule=4", "rule=8", "rule=Caro", "rule="})
        EXPECT_FALSE(DecodeGameRecord(std::string("v1;mode=1;") + bad +
                                      ";level=0;player=1;result=0;start=0;secs=0;preset=0;moves=")
                         .has_value())
            << bad;
}

TEST(GameRecordText, RefusesDamagedRecords) {
    const std::string good = EncodeGameRecord(Sample(95));
    struct Case {
        std::string text;
        const char* why;
    };
    // Most rows spoil one field of an otherwise complete line. The row of nine modes has as many
    // fields as a record requires, so a check that merely counted them would accept it. Swaps must
    // ascend, which refuses 4,3, and three preset stones cannot come from a single move. The two
    // extreme start values still fit in 64 bits, so they have to be refused by range, not by a
    // failed parse.
    const Case cases[] = {
        {"", "not a v1 record"},
        {"v2;mode=0", "not a v1 record"},
        {good.substr(0, good.find(";moves")), "missing fields"},
        {"v1;mode=9;rule=0;level=0;player=1;result=0;start=0;secs=0;preset=0;moves=", "bad mode"},
        {"v1;mode=0;rule=2;level=0;player=1;result=0;start=0;secs=0;preset=0;moves=", "bad rule"},
        {"v1;mode=0;rule=0;level=-1;player=1;result=0;start=0;secs=0;preset=0;moves=", "bad level"},
        {"v1;mode=0;rule=0;level=0;player=3;result=0;start=0;secs=0;preset=0;moves=", "bad player"},
        {"v1;mode=0;rule=0;level=0;player=1;result=5;start=0;secs=0;preset=0;moves=", "bad result"},
        {"v1;mode=0;rule=0;level=0;player=1;result=0;start=x;secs=0;preset=0;moves=", "bad start"},
        {"v1;mode=0;rule=0;level=0;player=1;result=0;start=0;secs=-4;preset=0;moves=", "bad secs"},
        {"v1;mode=0;rule=0;level=0;player=1;result=0;start=0;secs=0;preset=3;moves=h8", "more preset stones"},
        {"v1;mode=0;rule=0;level=0;player=1;result=0;start=0;secs=0;preset=0;moves=h8h8", "bad moves"},
        {"v1;mode=0;rule=0;level=0;player=1;result=0;start=0;secs=0;preset=0;moves=z1", "bad moves"},
        {"v1;mode0;rule=0", "field without '='"},
        {good + ";opening=swap3", "bad opening"},
        {good + ";opening=swap2;swaps=4,3", "bad swaps"},
        {good + ";opening=swap2;swaps=x", "bad swaps"},
        // Each field once: a repeat must not stand in for a missing field, known or not.
        {"v1;mode=0;mode=0;mode=0;mode=0;mode=0;mode=0;mode=0;mode=0;mode=0", "repeated field: mode"},
        {good + ";moves=h8", "repeated field: moves"},
        {good + ";note=a;note=b", "repeated field: note"},
        {good + ";opening=swap2;opening=swap2", "repeated field: opening"},
        // A start no calendar can show.
        {"v1;mode=0;rule=0;level=0;player=1;result=0;start=9223372036854775807;secs=0;preset=0;moves=",
         "bad start"},
        {"v1;mode=0;rule=0;level=0;player=1;result=0;start=-9223372036854775808;secs=0;preset=0;moves=",
         "bad start"},
        {"v1;mode=0;rule=0;level=0;player=1;result=0;start=253402300800;secs=0;preset=0;moves=", "bad start"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a reason left by an earlier row cannot satisfy this
        // one.
        std::string why;
        EXPECT_FALSE(DecodeGameRecord(c.text, &why).has_value()) << c.text;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.text << " -> " << why;
    }
}

TEST_F(GameHistoryStore, KeepsTheNewestTwoHundredNewestFirst) {
    for (int k = 0; k < 205; ++k) GameHistory::Add(Sample(k));
    // The count is the number of records ever added, not the number still held. Of seconds 0 to
    // 204 the newest 200 remain, so the list runs from 204 down to 5.
    EXPECT_EQ(GameHistory::Count(), 205);
    const std::vector<GameRecord> list = GameHistory::Newest();
    ASSERT_EQ(list.size(), GameHistory::kCapacity);
    EXPECT_EQ(list.front().seconds, 204);
    EXPECT_EQ(list.back().seconds, 5);
    // The ring reuses its slots: the store never holds more than 200 records.
    int stored = 0;
    // Looks past slot 199 on purpose: a ring that failed to wrap would leave keys at 200 to 204
    // and raise the total above 200.
    for (int slot = 0; slot < 210; ++slot)
        stored += rt::PrefsStore::Main().HasKey("Gomoku_history_" + std::to_string(slot)) ? 1 : 0;
    EXPECT_EQ(stored, 200);
    EXPECT_EQ(GameHistory::Newest(3).size(), 3u);
}

TEST_F(GameHistoryStore, ACountAtTheTopOfItsRangeStaysThereAndStillShowsTheNewest) {
    // Adding three records to these counts must neither overflow nor lose the order. The check on
    // Count allows some slack below the maximum and does not pin an exact value.
    for (std::int64_t top : {INT64_MAX, INT64_MAX - 1, INT64_MAX - 250}) {
        rt::PrefsStore::Main().SetInt("Gomoku_historyCount", top);
        for (int k = 0; k < 3; ++k) GameHistory::Add(Sample(k));
        EXPECT_GT(GameHistory::Count(), INT64_MAX - 500) << top;
        const std::vector<GameRecord> list = GameHistory::Newest();
        ASSERT_GE(list.size(), 3u) << top;
        EXPECT_EQ(list[0].seconds, 2) << top;
        EXPECT_EQ(list[1].seconds, 1) << top;
        EXPECT_EQ(list[2].seconds, 0) << top;
        // Without this, records left by one starting count could satisfy the checks of the next.
        rt::PrefsStore::Main().DeleteAll();
    }
}

TEST_F(GameHistoryStore, SkipsADamagedRecordAndShowsTheRest) {
    for (int k = 0; k < 3; ++k) GameHistory::Add(Sample(k));
    // In a new store, record k lands in slot k, so this replaces the one with seconds 1. The list
    // closes the gap and shows 2 and then 0.
    rt::Prefs::SetString("Gomoku_history_1", "v1;mode=0;garbage");
    const std::vector<GameRecord> list = GameHistory::Newest();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].seconds, 2);
    EXPECT_EQ(list[1].seconds, 0);
}

}  // namespace
