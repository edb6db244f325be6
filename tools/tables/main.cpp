// gomoku_tablegen: converts the table spreadsheets (CSV) into the JSON table files under
// Config/ that the game loads. Every problem is printed as "file:line: row R, column 'C': ...";
// any error (or, with --strict, any warning) makes the run fail, so a bad cell stops the build.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/tables/TableConvert.h"

namespace {

int Usage() {
    std::cerr << "usage: gomoku_tablegen --out DIR [--strict] TABLE.csv...\n";
    return 2;
}

bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Writes only when the content changed, so an unchanged table does not retrigger later steps.
bool WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
    std::string old;
    if (ReadFile(path, old) && old == text) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir;
    bool strict = false;
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--strict") {
            strict = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            inputs.emplace_back(arg);
        }
    }
    if (outDir.empty() || inputs.empty()) return Usage();

    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    bool failed = false;
    for (const auto& input : inputs) {
        std::string text;
        if (!ReadFile(input, text)) {
            std::cerr << input.string() << ": cannot be read\n";
            failed = true;
            continue;
        }
        tablegen::Conversion result = tablegen::ConvertTable(input.string(), text);
        for (const auto& problem : result.problems) {
            const bool fatal = problem.error || strict;
            std::cerr << (fatal ? "error: " : "warning: ") << problem.Text() << "\n";
            if (!problem.error && strict) failed = true;
        }
        if (!result.Ok()) {
            failed = true;
            continue;
        }
        const auto target = outDir / (result.tableName + ".json");
        if (!WriteIfChanged(target, result.json)) {
            std::cerr << target.string() << ": cannot be written\n";
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
