#include "game/GameHistory.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "data/PlayerData.h"
#include "game/PositionText.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"

namespace {

constexpr const char* kTag = "GameHistory";
constexpr const char* kSlotKey = "history";
constexpr const char* kCountKey = "historyCount";

// Succeeds only if the number uses up the whole text: "12x", an empty text and a value too large
// for T all fail.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Reads an enum stored as its number, accepting only the values the game produces.
template <class E>
bool ParseEnum(std::string_view text, int lo, int hi, E& out) {
    // The range is checked on a plain int, so an unlisted number is never cast to the enum.
    int v = 0;
    if (!ParseNumber(text, v) || v < lo || v > hi) return false;
    out = static_cast<E>(v);
    return true;
}

// "3,4": stone counts after which colours were swapped, at most one swap a stone; "" for none.
bool ParseSwaps(std::string_view text, std::vector<int>& out) {
    out.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(',', at), text.size());
        int n = 0;
        if (!ParseNumber(text.substr(at, end - at), n) || n < 0 || n > 225 ||
            (!out.empty() && n <= out.back()))
            return false;
        out.push_back(n);
        at = end + 1;
    }
    return true;
}

// The last second of the year 9999: a later start is a damaged record, not a date to show.
constexpr std::int64_t kLatestStart = 253402300799;

// The count stops short of the 64-bit limit on a whole turn of the ring, so the slot of the
// next record still follows the slot of the newest one.
constexpr std::int64_t kCountLimit =
    std::numeric_limits<std::int64_t>::max() -
    std::numeric_limits<std::int64_t>::max() % static_cast<std::int64_t>(GameHistory::kCapacity);

// Game 199 goes to slot 199 and game 200 back to slot 0, replacing the oldest record.
std::string SlotKey(std::int64_t n) {
    return PlayerData::Key(kSlotKey) + "_" +
           std::to_string(n % static_cast<std::int64_t>(GameHistory::kCapacity));
}

// The rule field: the old 0/1 of the forbidden-move rule, and names for the rules beyond it.
const char* RuleField(RuleSet rule) {
    switch (rule) {
        case RuleSet::Renju:
            return "1";
        case RuleSet::Standard:
            return "standard";
        case RuleSet::Caro:
            return "caro";
        case RuleSet::Freestyle:
            break;
    }
    return "0";
}

std::optional<RuleSet> RuleFromField(std::string_view value) {
    if (value == "0") return RuleSet::Freestyle;
    if (value == "1") return RuleSet::Renju;
    if (value == "standard") return RuleSet::Standard;
    if (value == "caro") return RuleSet::Caro;
    return std::nullopt;
}

}  // namespace

std::string EncodeGameRecord(const GameRecord& r) {
    std::string out = "v1";
    out += ";mode=" + std::to_string(static_cast<int>(r.mode));
    out += ";rule=" + std::string(RuleField(r.rule));
    out += ";level=" + std::to_string(r.level);
    out += ";player=" + std::to_string(static_cast<int>(r.player));
    out += ";result=" + std::to_string(static_cast<int>(r.result));
    out += ";start=" + std::to_string(r.startUtc);
    out += ";secs=" + std::to_string(r.seconds);
    out += ";preset=" + std::to_string(r.presetStones);
    if (r.opening != OpeningRule::None) {
        out += ";opening=" + std::string(OpeningRuleName(r.opening)) + ";swaps=";
        for (std::size_t i = 0; i < r.swapsAfter.size(); ++i)
            out += (i > 0 ? "," : "") + std::to_string(r.swapsAfter[i]);
    }
    out += ";moves=" + FormatPosition(r.moves);
    return out;
}

std::optional<GameRecord> DecodeGameRecord(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<GameRecord> {
        if (error != nullptr) *error = std::move(why);
        return std::nullopt;
    };
    if (text.substr(0, 3) != "v1;") return fail("not a v1 record");
    GameRecord r;
    int seen = 0;
    // Every field once: a repeat would let one stand in for a missing one.
    std::vector<std::string_view> keys;
    std::size_t at = 3;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(';', at), text.size());
        const std::string_view field = text.substr(at, end - at);
        at = end + 1;
        const std::size_t eq = field.find('=');
        if (eq == std::string_view::npos)
            return fail("field without '=': " + std::string(field.substr(0, 20)));
        const std::string_view key = field.substr(0, eq), value = field.substr(eq + 1);
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            return fail("repeated field: " + std::string(key.substr(0, 20)));
        keys.push_back(key);
        bool ok = true;
        if (key == "mode") {
            ok = ParseEnum(value, 0, 5, r.mode);
        } else if (key == "rule") {
            std::optional<RuleSet> rule = RuleFromField(value);
            ok = rule.has_value();
            r.rule = rule.value_or(RuleSet::Freestyle);
        } else if (key == "level") {
            ok = ParseNumber(value, r.level);
        } else if (key == "player") {
            ok = ParseEnum(value, 1, 2, r.player);
        } else if (key == "result") {
            ok = ParseEnum(value, 0, 2, r.result);
        } else if (key == "start") {
            ok = ParseNumber(value, r.startUtc) && r.startUtc >= 0 && r.startUtc <= kLatestStart;
        } else if (key == "secs") {
            ok = ParseNumber(value, r.seconds) && r.seconds >= 0;
        } else if (key == "preset") {
            ok = ParseNumber(value, r.presetStones) && r.presetStones >= 0;
        } else if (key == "moves") {
            PositionParse moves = ParsePosition(value);
            ok = moves.ok;
            r.moves = std::move(moves.moves);
        } else if (key == "opening") {
            const std::optional<OpeningRule> rule = ParseOpeningRule(value);
            ok = rule.has_value();
            r.opening = rule.value_or(OpeningRule::None);
            if (ok) continue;  // optional: not one of the fields every record has
        } else if (key == "swaps") {
            ok = ParseSwaps(value, r.swapsAfter);
            if (ok) continue;
        } else {
            continue;  // a field of a later version: ignored
        }
        if (!ok) return fail("bad " + std::string(key) + ": " + std::string(value.substr(0, 40)));
        ++seen;
    }
    if (seen < 9) return fail("missing fields (" + std::to_string(seen) + " of 9)");
    if (r.presetStones > static_cast<std::int32_t>(r.moves.size()))
        return fail("more preset stones than moves");
    return r;
}

void GameHistory::Add(const GameRecord& record) {
    const std::int64_t n = Count();
    rt::Prefs::SetString(SlotKey(n), EncodeGameRecord(record));
    // At the limit the count steps back one turn of the ring instead of wrapping negative.
    const auto capacity = static_cast<std::int64_t>(kCapacity);
    rt::PrefsStore::Main().SetInt(PlayerData::Key(kCountKey), n >= kCountLimit ? n - (capacity - 1) : n + 1);
}

std::int64_t GameHistory::Count() {
    const std::int64_t n = rt::PrefsStore::Main().GetInt(PlayerData::Key(kCountKey), 0);
    // A negative stored count would give negative slot numbers through the remainder, so it reads
    // as an empty history.
    return n < 0 ? 0 : n;
}

std::vector<GameRecord> GameHistory::Newest(std::size_t max) {
    std::vector<GameRecord> out;
    const std::int64_t n = Count();
    // With 250 games recorded this is 50: games 249 down to 50 are still held, in slots 49 to 0
    // and then 199 to 50.
    const std::int64_t oldest = std::max<std::int64_t>(0, n - static_cast<std::int64_t>(kCapacity));
    // `max` limits the records returned, not the slots read, so a damaged one is made up for by an
    // older game.
    for (std::int64_t k = n - 1; k >= oldest && out.size() < max; --k) {
        const std::string key = SlotKey(k);
        const std::string text = rt::Prefs::GetString(key);
        std::string why;
        if (std::optional<GameRecord> record = DecodeGameRecord(text, &why)) {
            out.push_back(std::move(*record));
        } else {
            rt::Log::Warning(kTag, "history record " + key + " skipped: " + why);
        }
    }
    return out;
}
