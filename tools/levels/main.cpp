// gomoku-puzzles: makes every puzzle level and daily challenge from seeded games, proves
// each with the threat solver, and writes them as position records under an asset folder:
//
//   gomoku-puzzles --openings DIR [--seed N] [--part C|challenges ...] [--challenges K] ASSETS
//   gomoku-puzzles --solve FILE     (fills the solutions of a level saved by the level editor)
//
// writes ASSETS/Levels/<chapter>/<number>.json for every row of ASSETS/tables/SmallLevelData_1.csv
// (and the rows' short names back into that table), and ASSETS/ChallengeLv/1..K.json. The games
// are played by the engine's levels from the openings of DIR (freestyle.txt, renju.txt); the same
// seed, engine and solver give the same files, a part made alone the same as in a whole run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levels/Generator.h"
#include "tools/levels/PuzzleProof.h"
#include "tools/levels/ShortestWin.h"

namespace fs = std::filesystem;
using namespace puzzles;

namespace {

constexpr std::uint64_t kDefaultSeed = 20261226;
constexpr int kMaxVerifyMoves = 12;  // the longest win a record may state

// The id packs chapter and number: 30012 is chapter 3, level 12. Fields 1 and 2 are replaced by
// the new names; the others go back into the table as they were read.
struct LevelRow {
    std::uint32_t id = 0;
    std::vector<std::string> fields;  // the CSV row as read
};

// Empty fields between commas are kept, but one after the last comma is lost: "a,,b," gives three
// fields. The text is cut at each comma, with no treatment of quotes.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) out.push_back(field);
    return out;
}

// The level table's rows; its names hold no commas or quotes (this tool writes them).
bool ReadLevels(const fs::path& file, std::string& header, std::vector<LevelRow>& rows) {
    std::ifstream in(file);
    if (!in) return false;
    std::getline(in, header);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        LevelRow row;
        row.fields = Split(line);
        // The count must be exact because main writes fields 1 and 2 by position, and a comma
        // inside a name would move the later fields.
        if (row.fields.size() != 6) {
            std::fprintf(stderr, "%s: a row without 6 plain fields: %s\n", file.string().c_str(),
                         line.c_str());
            return false;
        }
        row.id = static_cast<std::uint32_t>(std::stoul(row.fields[0]));
        rows.push_back(row);
    }
    return true;
}

// Chapter depths (the defender's strength) from the chapter table.
std::map<std::uint32_t, int> ReadDepths(const fs::path& file) {
    std::map<std::uint32_t, int> out;
    std::ifstream in(file);
    std::string line;
    // The first line is read and dropped as the header. A file that cannot be opened leaves the
    // map empty, and main then uses depth 8 for each chapter.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> f = Split(line);
        if (f.size() >= 6) out[static_cast<std::uint32_t>(std::stoul(f[0]))] = std::stoi(f.back());
    }
    return out;
}

std::string Points(const std::vector<Pt>& points) {
    std::string out = "[";
    for (std::size_t i = 0; i < points.size(); ++i) {
        out += (i ? ", [" : "[") + std::to_string(points[i].x) + ", " + std::to_string(points[i].y) + "]";
    }
    return out + "]";
}

// The position record (game/ChessMapFile.h) with the tool's notes.
std::string Record(const Puzzle& p, std::uint32_t id, int depth, std::uint64_t seed) {
    int steps = static_cast<int>(p.freestyle.size() + 1) / 2;
    int renjuSteps = static_cast<int>(p.renju.size() + 1) / 2;
    int time = 20 + 15 * std::max(steps, renjuSteps);
    int player = p.presets.size() % 2 == 0 ? 1 : 2;
    std::string s = "{\n";
    s += "  \"ID\": " + std::to_string(id) + ",\n";
    s += "  \"NameCN\": \"" + p.nameCn + "\",\n";
    s += "  \"NameEN\": \"" + p.nameEn + "\",\n";
    s += "  \"Kind\": \"" + p.kind + (p.defendFirst ? "-defend" : "") + "\",\n";
    s += "  \"Idea\": \"" + std::string(IdeaName(p.idea, false)) + "\",\n";
    s += std::string("  \"UniqueFirst\": ") + (p.uniqueFirst ? "true" : "false") + ",\n";
    s += "  \"Seed\": " + std::to_string(seed) + ",\n";
    s += "  \"isForbiden\": false,\n";
    s += "  \"Step\": " + std::to_string(steps) + ",\n";
    if (p.freestyleOnly) {
        s += "  \"Rule\": \"freestyle\",\n";
    } else {
        s += "  \"RenjuStep\": " + std::to_string(renjuSteps) + ",\n";
    }
    s += "  \"Time\": " + std::to_string(time) + ",\n";
    s += "  \"AILevelID\": " + std::to_string(depth) + ",\n";
    s += "  \"PlayerType\": " + std::to_string(player) + ",\n";
    s += "  \"chessTypeList\": [],\n";
    s += "  \"ChessData\": " + Points(p.presets) + ",\n";
    s += "  \"nForbindenClear\": " + Points(p.freestyle) + ",\n";
    s += "  \"forbindenClear\": " + Points(p.renju) + "\n";
    return s + "}\n";
}

bool WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // Binary mode keeps line ends as written, so the same text gives the same bytes on each
    // platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: gomoku-puzzles --openings DIR [--seed N] [--part C|challenges ...] [--challenges K]\n"
        "                      [--max-games G] ASSETS\n"
        "       gomoku-puzzles --solve FILE\n"
        "       gomoku-puzzles --rewrite ASSETS [Levels/C/N | ChallengeLv/K ...]\n"
        "       gomoku-puzzles --verify FILE...\n");
    return 2;
}

nlohmann::ordered_json PointsJson(const std::vector<Pt>& points) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (Pt p : points) list.push_back({p.x, p.y});
    return list;
}

// Fills both solutions of an edited level (its stones as presets, the side to move the person),
// keeping every other field; fails when the solver finds no proven win under either rule.
int Solve(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // With exceptions switched off, bad JSON comes back as a discarded value, caught by the test
    // below. The ordered type keeps the fields in the order of the file.
    nlohmann::ordered_json level = nlohmann::ordered_json::parse(in, nullptr, false);
    if (!in || level.is_discarded() || !level.is_object() || !level.contains("ChessData")) {
        std::fprintf(stderr, "%s: not a level record\n", file.string().c_str());
        return 1;
    }
    std::vector<Pt> presets;
    for (const auto& p : level["ChessData"]) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() || !p[1].is_number_integer()) {
            std::fprintf(stderr, "%s: ChessData holds a bad point\n", file.string().c_str());
            return 1;
        }
        presets.push_back({p[0].get<int>(), p[1].get<int>()});
    }
    for (bool renju : {false, true}) {
        const char* rule = renju ? "with the forbidden rule" : "without the forbidden rule";
        // A limit of 41 entries allows at most 21 attacker moves. The line is then proven again in
        // a fresh session, so it is stored only if both calls agree.
        std::optional<std::vector<Pt>> line = BuildSolution(presets, renju, 41);
        std::string why = line ? ProveSolution(presets, *line, renju) : "the solver finds no win";
        if (!why.empty()) {
            std::fprintf(stderr, "%s: %s: %s\n", file.string().c_str(), rule, why.c_str());
            return 1;
        }
        level[renju ? "forbindenClear" : "nForbindenClear"] = PointsJson(*line);
        std::printf("%s: %s: %zu moves\n", file.string().c_str(), rule, line->size());
    }
    level["PlayerType"] = presets.size() % 2 == 0 ? 1 : 2;
    // The file is written only after both rules succeeded, so a failure above leaves the level as
    // it was.
    return WriteFile(file, level.dump(2) + "\n") ? 0 : 1;
}

// Reads a position record's presets and its two solutions; false when it is no such record.
bool ReadRecord(const fs::path& file, nlohmann::ordered_json& level, std::vector<Pt>& presets,
                std::vector<Pt>& freestyle, std::vector<Pt>& renju) {
    std::ifstream in(file, std::ios::binary);
    level = nlohmann::ordered_json::parse(in, nullptr, false);
    if (level.is_discarded() || !level.is_object()) return false;
    auto points = [&](const char* key, std::vector<Pt>& out) {
        if (!level.contains(key) || !level[key].is_array()) return false;
        for (const auto& p : level[key]) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() || !p[1].is_number_integer())
                return false;
            out.push_back({p[0].get<int>(), p[1].get<int>()});
        }
        return true;
    };
    return points("ChessData", presets) && points("nForbindenClear", freestyle) &&
           points("forbindenClear", renju);
}

// Solves every level and challenge of ASSETS anew from its presets: under each rule the shortest
// win with replies that hold out longest, its star limit, kind and names (also in the level table).
// `only`, when not empty, names the records to redo ("Levels/6/10", "ChallengeLv/19"); the others
// are left as they are. A record whose shortest solution the search cannot build within its
// budget keeps its own solutions when they are proven shortest.
int Rewrite(const fs::path& root, std::uint64_t seed, const std::vector<std::string>& only) {
    fs::path table = root / "tables" / "SmallLevelData_1.csv";
    std::string header;
    std::vector<LevelRow> rows;
    if (!ReadLevels(table, header, rows)) return 1;
    std::map<std::uint32_t, int> depths = ReadDepths(root / "tables" / "BigLevelData_1.csv");
    int failures = 0;
    auto redo = [&](const fs::path& file, std::uint32_t id, int depth, LevelRow* row) {
        const std::string relative = fs::relative(file, root).replace_extension().generic_string();
        if (!only.empty() && std::find(only.begin(), only.end(), relative) == only.end()) return;
        nlohmann::ordered_json level;
        Puzzle p;
        std::vector<Pt> oldFree, oldRenju;
        if (!ReadRecord(file, level, p.presets, oldFree, oldRenju)) {
            std::fprintf(stderr, "%s: not a position record\n", file.string().c_str());
            ++failures;
            return;
        }
        // A record shipped for the rule off only keeps that reading alone.
        p.freestyleOnly = level.value("Rule", std::string()) == "freestyle";
        bool solved = false;
        if (p.freestyleOnly) {
            p.freestyle = ShortestWin(p.presets, false).Solve(kMaxVerifyMoves);
            solved = !p.freestyle.empty();
        } else {
            solved = SolveShortest(p, kMaxVerifyMoves);
        }
        if (!solved) {
            bool kept = ShortestWin(p.presets, false, 20'000'000).Check(oldFree, kMaxVerifyMoves).empty() &&
                        (p.freestyleOnly ||
                         ShortestWin(p.presets, true, 20'000'000).Check(oldRenju, kMaxVerifyMoves).empty());
            if (!kept) {
                std::fprintf(stderr, "%s: no shortest win found\n", file.string().c_str());
                ++failures;
                return;
            }
            p.freestyle = oldFree;
            p.renju = p.freestyleOnly ? std::vector<Pt>() : oldRenju;
        }
        ClassifyPuzzle(p);
        if (!WriteFile(file, Record(p, id, depth, seed))) ++failures;
        if (row != nullptr) {
            row->fields[1] = p.nameCn;
            row->fields[2] = p.nameEn;
        }
        std::printf("%s: %zu / %zu entries (was %zu / %zu)\n", file.string().c_str(), p.freestyle.size(),
                    p.renju.size(), oldFree.size(), oldRenju.size());
    };
    for (LevelRow& r : rows) {
        fs::path file =
            root / "Levels" / std::to_string(r.id / 10000) / (std::to_string(r.id % 10000) + ".json");
        redo(file, r.id, depths.count(r.id / 10000) ? depths[r.id / 10000] : 8, &r);
    }
    for (int k = 1; fs::exists(root / "ChallengeLv" / (std::to_string(k) + ".json")); ++k)
        redo(root / "ChallengeLv" / (std::to_string(k) + ".json"), static_cast<std::uint32_t>(k), 8, nullptr);
    std::string csv = header + "\n";
    for (const LevelRow& r : rows) {
        for (std::size_t f = 0; f < r.fields.size(); ++f) csv += (f ? "," : "") + r.fields[f];
        csv += "\n";
    }
    if (!WriteFile(table, csv)) return 1;
    return failures == 0 ? 0 : 1;
}

// Checks each record: under each rule its solution is a shortest forced win and each reply holds
// out longest. Prints one line a record and rule; the exit code is 1 when any fails.
int Verify(const std::vector<std::string>& files) {
    int failures = 0;
    for (const std::string& name : files) {
        nlohmann::ordered_json level;
        std::vector<Pt> presets, freestyle, renju;
        if (!ReadRecord(name, level, presets, freestyle, renju)) {
            std::printf("%s: not a position record\n", name.c_str());
            ++failures;
            continue;
        }
        const bool freestyleOnly = level.value("Rule", std::string()) == "freestyle";
        for (bool rule : {false, true}) {
            if (rule && freestyleOnly) {
                std::printf("%s renju: shipped for the rule off only\n", name.c_str());
                continue;
            }
            const std::vector<Pt>& solution = rule ? renju : freestyle;
            ShortestWin search(presets, rule);
            std::string why = search.Check(solution, kMaxVerifyMoves);
            std::printf("%s %s: %zu entries, %s (%lld nodes)\n", name.c_str(), rule ? "renju" : "freestyle",
                        solution.size(), why.empty() ? "shortest" : why.c_str(),
                        static_cast<long long>(search.Nodes()));
            if (!why.empty()) ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

// The level table's short names from the records written (each row its file's names), so that runs
// of single parts side by side leave the table whole; written to a new file, then renamed.
bool WriteNames(const fs::path& root, const std::string& header, std::vector<LevelRow> rows) {
    for (LevelRow& r : rows) {
        fs::path file =
            root / "Levels" / std::to_string(r.id / 10000) / (std::to_string(r.id % 10000) + ".json");
        std::ifstream in(file, std::ios::binary);
        nlohmann::ordered_json level = nlohmann::ordered_json::parse(in, nullptr, false);
        if (level.is_object() && level.contains("NameCN") && level.contains("NameEN")) {
            r.fields[1] = level["NameCN"].get<std::string>();
            r.fields[2] = level["NameEN"].get<std::string>();
        }
    }
    std::string csv = header + "\n";
    for (const LevelRow& r : rows) {
        for (std::size_t f = 0; f < r.fields.size(); ++f) csv += (f ? "," : "") + r.fields[f];
        csv += "\n";
    }
    fs::path table = root / "tables" / "SmallLevelData_1.csv";
    fs::path fresh = table;
    fresh +=
        ".new" +
        std::to_string(static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (!WriteFile(fresh, csv)) return false;
    std::error_code error;
    fs::rename(fresh, table, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = kDefaultSeed;
    int challenges = 60;
    int maxGames = 600;
    std::string assets, openingsDir;
    std::vector<int> parts;  // chapters 1..8, 0 the challenges; none: all
    if (argc == 3 && std::string(argv[1]) == "--solve") return Solve(argv[2]);
    if (argc >= 3 && std::string(argv[1]) == "--rewrite")
        return Rewrite(argv[2], kDefaultSeed, std::vector<std::string>(argv + 3, argv + argc));
    if (argc >= 3 && std::string(argv[1]) == "--verify")
        return Verify(std::vector<std::string>(argv + 2, argv + argc));
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--seed" || a == "--challenges" || a == "--max-games" || a == "--part" ||
             a == "--openings") &&
            i + 1 < argc) {
            std::string v = argv[++i];
            if (a == "--seed") seed = std::stoull(v);
            if (a == "--challenges") challenges = std::stoi(v);
            if (a == "--max-games") maxGames = std::stoi(v);
            if (a == "--openings") openingsDir = v;
            if (a == "--part") {
                int part = v == "challenges" ? 0 : std::stoi(v);
                if (part < 0 || part > 8) return Usage();
                parts.push_back(part);
            }
        } else if (!a.empty() && a[0] != '-' && assets.empty()) {
            assets = a;
        } else {
            return Usage();
        }
    }
    if (assets.empty() || openingsDir.empty() || challenges < 1) return Usage();
    if (parts.empty()) parts = {1, 2, 3, 4, 5, 6, 7, 8, 0};
    fs::path root(assets);
    fs::path table = root / "tables" / "SmallLevelData_1.csv";
    std::string header;
    std::vector<LevelRow> rows;
    if (!ReadLevels(table, header, rows)) {
        std::fprintf(stderr, "cannot read the level table %s\n", table.string().c_str());
        return 1;
    }
    std::map<std::uint32_t, int> depths = ReadDepths(root / "tables" / "BigLevelData_1.csv");
    std::vector<Opening> openings;
    for (bool renju : {false, true}) {
        fs::path file = fs::path(openingsDir) / (renju ? "renju.txt" : "freestyle.txt");
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<Opening> read = ReadOpenings(text.str(), renju);
        if (read.empty()) {
            std::fprintf(stderr, "no openings in %s\n", file.string().c_str());
            return 1;
        }
        openings.insert(openings.end(), read.begin(), read.end());
    }

    // Each part on its own: its games depend on the seed and the part only, so a part made alone
    // gives the same files as in a whole run.
    int failures = 0;
    for (int part : parts) {
        auto started = std::chrono::steady_clock::now();
        std::vector<std::size_t> rowsOfPart;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (part != 0 && static_cast<int>(rows[i].id / 10000) == part) rowsOfPart.push_back(i);
        const std::size_t count = part == 0 ? static_cast<std::size_t>(challenges) : rowsOfPart.size();
        std::vector<std::string> keys;
        std::vector<Puzzle> made =
            GenerateChapter(PlanFor(part, challenges), count, seed, openings, maxGames, keys,
                            [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const std::string name = part == 0 ? std::string("challenges") : "chapter " + std::to_string(part);
        if (made.size() != count) {
            std::fprintf(stderr, "%s: filled %zu of %zu in %.1f s; nothing written for it\n", name.c_str(),
                         made.size(), count, seconds);
            ++failures;
            continue;
        }
        for (std::size_t j = 0; j < count; ++j) {
            const Puzzle& p = made[j];
            if (part == 0) {
                fs::path file = root / "ChallengeLv" / (std::to_string(j + 1) + ".json");
                if (!WriteFile(file, Record(p, static_cast<std::uint32_t>(j + 1), 8, seed))) return 1;
            } else {
                std::uint32_t id = rows[rowsOfPart[j]].id;
                fs::path file =
                    root / "Levels" / std::to_string(id / 10000) / (std::to_string(id % 10000) + ".json");
                if (!WriteFile(file, Record(p, id, depths.count(id / 10000) ? depths[id / 10000] : 8, seed)))
                    return 1;
            }
        }
        std::printf("%s: wrote %zu puzzles (seed %llu) in %.1f s\n", name.c_str(), count,
                    static_cast<unsigned long long>(seed), seconds);
        std::fflush(stdout);
    }
    if (!WriteNames(root, header, rows)) return 1;
    return failures == 0 ? 0 : 1;
}
