/*
 * Converts puzzle positions between JSON text and ChessMapData, and loads them from assets.
 * Loading goes from the asset text through ReadChessMap to ParseChessMapData, which reads the
 * fields one by one and then checks them against each other. The first fault stops all later
 * checks, and a position with a fault is never returned. ParseChessMapData reports the fault as an
 * error value, while ReadChessMap logs it and returns null. WriteChessMapData produces the same
 * fields, leaving out the optional ones that are not set.
 */
#include "game/ChessMapFile.h"

#include <array>
#include <limits>
#include <optional>

#include "game/StoneCheck.h"
#include "resources/ResourceManager.h"
#include "runtime/core/Assets.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"

namespace {

constexpr std::string_view kTag = "ChessMap";
// One entry per cell, 225 in all. It caps list lengths and also sizes the tables indexed by
// CellIndex.
constexpr std::size_t kMaxPoints = static_cast<std::size_t>(kBoardSize * kBoardSize);

// Reads the fields of one position object; the first fault is kept with its field name.
class Reader {
public:
    // Keeps references only, so the JSON object and the file name must outlive the reader.
    Reader(const rt::Json& root, const std::string& file) : root_(root), file_(file) {}

    const std::optional<rt::Error>& error() const { return error_; }

    // As in the other readers, an absent optional field leaves out untouched, so the default from
    // ChessMapData stands.
    void Bool(const char* name, bool& out, bool required) {
        const rt::Json* v = Field(name, required);
        if (v == nullptr) return;
        if (!v->is_boolean()) return Fail(name, "must be true or false");
        out = v->get<bool>();
    }

    // The bounds are compared in 64 bits before the cast, so 3000000000 for an int32 field is
    // refused instead of wrapping. The caller must pass bounds that fit Int.
    template <class Int>
    void Integer(const char* name, Int& out, bool required, std::int64_t lo, std::int64_t hi) {
        const rt::Json* v = Field(name, required);
        if (v == nullptr) return;
        std::optional<std::int64_t> n = AsInteger(*v);
        if (!n) return Fail(name, "must be a whole number");
        if (*n < lo || *n > hi)
            return Fail(name, v->dump() + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        out = static_cast<Int>(*n);
    }

    void String(const char* name, std::string& out) {
        const rt::Json* v = Field(name, false);
        if (v == nullptr) return;
        if (!v->is_string()) return Fail(name, "must be a text");
        out = v->get<std::string>();
    }

    // Entries are appended as they pass, so after a fault out holds the ones before it; the caller
    // has to drop the whole result.
    void Ints(const char* name, std::vector<std::int32_t>& out) {
        const rt::Json* v = Field(name, false);
        if (v == nullptr) return;
        if (!v->is_array()) return Fail(name, "must be a list of whole numbers");
        if (v->size() > kMaxPoints) return Fail(name, "has more than 225 entries");
        for (std::size_t i = 0; i < v->size(); ++i) {
            std::optional<std::int64_t> n = AsInteger((*v)[i]);
            if (!n || *n < std::numeric_limits<std::int32_t>::min() ||
                *n > std::numeric_limits<std::int32_t>::max())
                return Fail(Indexed(name, i), "must be a 32-bit whole number");
            out.push_back(static_cast<std::int32_t>(*n));
        }
    }

    // A list of [x, y] points on the board, none repeated.
    void Points(const char* name, std::vector<BoardPoint>& out, bool required) {
        const rt::Json* v = Field(name, required);
        if (v == nullptr) return;
        if (!v->is_array()) return Fail(name, "must be a list of [x, y] points");
        if (v->size() > kMaxPoints) return Fail(name, "has more than 225 points");
        // Marks the cells met so far in this list only; a clash between a solution and the presets
        // is left to CheckSolution.
        std::array<bool, kMaxPoints> seen{};
        for (std::size_t i = 0; i < v->size(); ++i) {
            const rt::Json& p = (*v)[i];
            std::optional<std::int64_t> x, y;
            if (p.is_array() && p.size() == 2) {
                x = AsInteger(p[0]);
                y = AsInteger(p[1]);
            }
            // Both coordinates are present only for a two-element array, which is what lets the
            // next line index p[0] and p[1].
            if (!x || !y) return Fail(Indexed(name, i), "must be a point [x, y] of two whole numbers");
            std::string where = "(" + p[0].dump() + ", " + p[1].dump() + ")";
            // Has to precede CellIndex: [15, 0] would otherwise map to cell 15, the same as [0,
            // 1], and larger values would run past the table.
            if (*x < 0 || *x >= kBoardSize || *y < 0 || *y >= kBoardSize)
                return Fail(Indexed(name, i), where + " is off the board");
            BoardPoint point{static_cast<std::int32_t>(*x), static_cast<std::int32_t>(*y)};
            if (seen[static_cast<std::size_t>(CellIndex(point))])
                return Fail(Indexed(name, i), where + " is repeated");
            seen[static_cast<std::size_t>(CellIndex(point))] = true;
            out.push_back(point);
        }
    }

    // Later faults are ignored, so the order of the calls decides which one is reported. The zeros
    // stand where a line and column would go, since a field fault has no text position here.
    void Fail(const std::string& field, const std::string& reason) {
        if (!error_) error_ = rt::Error{file_, 0, 0, "field " + field + ": " + reason};
    }

private:
    // Returns null in three cases: an earlier fault, an absent optional field, and a missing
    // required field, which is also recorded as a fault. Readers can therefore just return on
    // null, and after the first fault the remaining calls do nothing.
    const rt::Json* Field(const char* name, bool required) {
        if (error_) return nullptr;
        auto it = root_.find(name);
        if (it == root_.end()) {
            if (required) Fail(name, "is missing");
            return nullptr;
        }
        return &*it;
    }
    // A whole number; one past the signed 64-bit range reads as its largest value, so the range
    // checks refuse it as out of range rather than as not a number.
    static std::optional<std::int64_t> AsInteger(const rt::Json& v) {
        // Tested before the signed case because unsigned values count as integers too, and a
        // direct read as int64 could turn a huge one negative. Texts and fractions fall through to
        // no value.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            constexpr auto kTop = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            return static_cast<std::int64_t>(u > kTop ? kTop : u);
        }
        if (v.is_number_integer()) return v.get<std::int64_t>();
        return std::nullopt;
    }
    static std::string Indexed(const char* name, std::size_t i) {
        return std::string(name) + "[" + std::to_string(i) + "]";
    }

    const rt::Json& root_;
    const std::string& file_;
    std::optional<rt::Error> error_;
};

// A solution may not put a stone on a preset one.
void CheckSolution(Reader& reader, const char* name, const std::vector<BoardPoint>& solution,
                   const std::vector<BoardPoint>& presets) {
    // Indexing by cell relies on both lists having passed Points, which keeps them on the board;
    // hence the callers run this only while no error is set.
    std::array<bool, kMaxPoints> taken{};
    for (BoardPoint p : presets) taken[static_cast<std::size_t>(CellIndex(p))] = true;
    for (std::size_t i = 0; i < solution.size(); ++i) {
        if (taken[static_cast<std::size_t>(CellIndex(solution[i]))]) {
            reader.Fail(std::string(name) + "[" + std::to_string(i) + "]",
                        "(" + std::to_string(solution[i].x) + ", " + std::to_string(solution[i].y) +
                            ") is a preset stone");
            return;
        }
    }
}

// Writes [[x, y], ...], the form that Points reads back.
rt::Json PointList(const std::vector<BoardPoint>& points) {
    rt::Json list = rt::Json::array();
    for (BoardPoint p : points) list.push_back(rt::Json::array({p.x, p.y}));
    return list;
}

}  // namespace

// Checks the size before parsing, so an oversized text costs no parse. Field reads come next, then
// the checks that compare fields, which need every list complete and are skipped once an error is
// set.
rt::Result<ChessMapData> ParseChessMapData(std::string_view text, const std::string& file) {
    if (text.size() > kMaxChessMapBytes) {
        return rt::Error{file, 0, 0, "larger than " + std::to_string(kMaxChessMapBytes) + " bytes"};
    }
    rt::Result<rt::Json> json = rt::ParseJson(text, file);
    if (!json) return json.error();
    const rt::Json& root = json.value();
    if (!root.is_object()) return rt::Error{file, 0, 0, "not a position object"};

    ChessMapData data;
    Reader read(root, file);
    constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kUint32Max = std::numeric_limits<std::uint32_t>::max();
    read.Bool("isForbiden", data.isForbiden, false);
    read.Integer("ID", data.ID, false, 0, kUint32Max);
    read.Integer("Step", data.Step, true, 0, kInt32Max);
    // The lower bound is 0, so a written -1 is refused; the default of -1, meaning "as Step",
    // comes only from leaving the field out.
    read.Integer("RenjuStep", data.RenjuStep, false, 0, kInt32Max);
    read.Integer("Time", data.Time, true, 0, kInt32Max);
    read.String("NameCN", data.NameCN);
    read.String("NameEN", data.NameEN);
    read.Integer("AILevelID", data.AILevelID, false, 0, kUint32Max);
    // Read as a plain integer because Integer works on numbers. The range 1..2 admits Black and
    // White only; the 0 left by a fault never gets out, since the error is returned instead.
    std::int32_t player = 0;
    read.Integer("PlayerType", player, true, 1, 2);
    data.PlayerType = static_cast<ChessType>(player);
    read.Ints("chessTypeList", data.chessTypeList);
    read.Points("ChessData", data.ChessData, true);
    read.Points("nForbindenClear", data.nForbindenClear, true);
    read.Points("forbindenClear", data.forbindenClear, true);
    std::string rule;
    read.String("Rule", rule);
    // Without the field, OnlyForbidden stays unset and the puzzle belongs to both rules.
    if (rule == "freestyle" || rule == "renju") {
        data.OnlyForbidden = rule == "renju";
    } else if (!rule.empty() && !read.error()) {
        read.Fail("Rule", "\"" + rule + "\" is neither \"freestyle\" nor \"renju\"");
    }
    // A puzzle of one rule must have that rule's solution.
    if (!read.error() && data.OnlyForbidden) {
        // Only the solution of the named rule is required: "renju" needs forbindenClear, while
        // nForbindenClear may stay empty. A puzzle of both rules may leave either list empty.
        const bool renju = *data.OnlyForbidden;
        if ((renju ? data.forbindenClear : data.nForbindenClear).empty())
            read.Fail(renju ? "forbindenClear" : "nForbindenClear",
                      "is empty for the one rule the level is played under");
    }
    // An empty list is accepted; otherwise there must be one value per preset stone, so 2 values
    // for 3 stones are refused.
    if (!read.error() && !data.chessTypeList.empty() && data.chessTypeList.size() != data.ChessData.size()) {
        read.Fail("chessTypeList", "has " + std::to_string(data.chessTypeList.size()) + " entries for " +
                                       std::to_string(data.ChessData.size()) + " preset stones");
    }
    // A preset position whose game is already won has nothing left to play.
    if (!read.error()) {
        // The result is an index into ChessData, so the message can name the very stone that
        // completes the five.
        if (std::optional<std::size_t> five = FirstFive(data.ChessData)) {
            const BoardPoint p = data.ChessData[*five];
            read.Fail("ChessData[" + std::to_string(*five) + "]",
                      "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") completes five in a row");
        }
    }
    // The error is tested again before the second call, so a clash in the first solution is the
    // one reported.
    if (!read.error()) CheckSolution(read, "nForbindenClear", data.nForbindenClear, data.ChessData);
    if (!read.error()) CheckSolution(read, "forbindenClear", data.forbindenClear, data.ChessData);
    if (read.error()) return *read.error();
    return data;
}

// Writes the fields as they are, without the parser's checks, so data that breaks a rule gives
// text that ParseChessMapData refuses.
std::string WriteChessMapData(const ChessMapData& data) {
    rt::Json root = rt::Json::object();
    root["ID"] = data.ID;
    root["isForbiden"] = data.isForbiden;
    if (!data.NameCN.empty()) root["NameCN"] = data.NameCN;
    if (!data.NameEN.empty()) root["NameEN"] = data.NameEN;
    root["Step"] = data.Step;
    // A negative value must be left out, because the parser accepts only 0 and up; reading the
    // text back then restores -1.
    if (data.RenjuStep >= 0) root["RenjuStep"] = data.RenjuStep;
    root["Time"] = data.Time;
    root["AILevelID"] = data.AILevelID;
    root["PlayerType"] = static_cast<int>(data.PlayerType);
    root["chessTypeList"] = data.chessTypeList;
    root["ChessData"] = PointList(data.ChessData);
    root["nForbindenClear"] = PointList(data.nForbindenClear);
    root["forbindenClear"] = PointList(data.forbindenClear);
    if (data.OnlyForbidden) root["Rule"] = *data.OnlyForbidden ? "renju" : "freestyle";
    return rt::DumpJson(root) + "\n";
}

// Folds both failures, an unreadable text and a faulty position, into null after logging the
// reason, so callers have only null to test. The name serves as the file name in parse errors.
std::shared_ptr<const ChessMapData> ReadChessMap(const rt::Result<std::string>& text,
                                                 const std::string& name) {
    if (!text) {
        rt::Log::Error(kTag, text.error().ToString());
        return nullptr;
    }
    rt::Result<ChessMapData> data = ParseChessMapData(text.value(), name);
    if (!data) {
        rt::Log::Error(kTag, data.error().ToString());
        return nullptr;
    }
    return std::make_shared<const ChessMapData>(std::move(data.value()));
}

std::shared_ptr<const ChessMapData> AssetLoader<ChessMapData>::Load(const std::string& path) {
    // Returning before ReadText keeps a missing file from being logged here as a read error too.
    if (!rt::Assets::Find(path, {".json"})) return nullptr;  // the resource manager logs the path
    return ReadChessMap(rt::Assets::ReadText(path, {".json"}), path);
}

std::shared_ptr<const ChessMapData> LoadChessMap(const std::string& resourcePath) {
    // Without a scene (tools, tests) there is no resource cache: read the file directly.
    ResourceManager* resources = ResourceManager::Instance();
    // The direct path reads and parses the file anew on each call and returns a separate object.
    // Either way the result can be null.
    return resources != nullptr ? resources->Load<ChessMapData>(resourcePath)
                                : AssetLoader<ChessMapData>::Load(resourcePath);
}
