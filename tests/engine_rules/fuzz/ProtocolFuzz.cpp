// Fuzzes pbrain-gomoku's protocol: each input is a manager's session, fed line by line. Beyond
// memory and undefined behaviour, every answer must be one a manager can read: a short line of
// printable ASCII that starts as the protocol's answers do.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/include/gomoku.h"
#include "engine/pbrain/Protocol.h"
#include "engine/src/Engine.h"

namespace {

constexpr size_t kMaxAnswer = 160;

bool Starts(const std::string& line, const char* prefix) {
    return line.rfind(prefix, 0) == 0;
}

// A move "x,y" on a board of at most 20 x 20.
bool IsMove(const std::string& line) {
    int x = -1, y = -1;
    char tail = 0;
    return std::sscanf(line.c_str(), "%d,%d%c", &x, &y, &tail) == 2 && x >= 0 && x < 20 && y >= 0 && y < 20;
}

// SWAP2BOARD's proposals: one to three moves separated by single spaces.
bool IsMoveList(const std::string& line) {
    std::istringstream words(line);
    int count = 0;
    for (std::string word; std::getline(words, word, ' ');)
        if (!IsMove(word) || ++count > 3) return false;
    return count > 0;
}

[[noreturn]] void Fail(const char* what, const std::string& line) {
    std::fprintf(stderr, "protocol fuzz: %s: [%s]\n", what, line.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A fresh rule for each session, as a new brain process would have.
    SetRule(0);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    pbrain::Options opt;
    opt.level = 1;  // fast enough for many moves per input
    pbrain::RunProtocol(in, out, opt);
    std::istringstream answers(out.str());
    for (std::string line; std::getline(answers, line);) {
        if (line.size() > kMaxAnswer) Fail("answer too long", line.substr(0, kMaxAnswer));
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
                Fail("byte outside printable ASCII", line);
        if (!(line == "OK" || line == "SWAP" || Starts(line, "ERROR ") || Starts(line, "UNKNOWN ") ||
              Starts(line, "name=") || IsMoveList(line)))
            Fail("not a protocol answer", line);
    }
    ThinkMaxTime(0);
    return 0;
}
