// A scripted Gomocup brain for testing the match tool's judging: it plays a
// fixed list of moves, or misbehaves in one chosen way.
//   fake_brain script MOVES       plays MOVES in order (h8i9 notation)
//   fake_brain slow MS MOVES      the same, sleeping MS before every move
//   fake_brain garbage|quit|repeat|silent
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "tools/referee/ReferenceBoard.h"

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "script";
    int delay_ms = mode == "slow" && argc > 2 ? std::stoi(argv[2]) : 0;
    std::string text = mode == "script" && argc > 2 ? argv[2] : mode == "slow" && argc > 3 ? argv[3] : "";
    auto moves = gomoku_ref::ParseMoves(text, 20, nullptr);
    if (!moves) return 2;
    size_t next = 0;
    std::string last = "7,7";
    std::string line;
    bool in_board = false;
    auto move = [&] {
        if (mode == "quit") std::exit(0);
        if (mode == "garbage") return std::string("MESSAGE thinking\nhello there");
        if (mode == "repeat") return last;  // the opponent's point: occupied
        std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
        if (next >= moves->size()) return std::string("ERROR out of moves");
        auto p = (*moves)[next++];
        return "DEBUG playing\n" + std::to_string(p.x) + "," + std::to_string(p.y);
    };
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (in_board) {
            if (line == "DONE") {
                in_board = false;
                std::cout << move() << std::endl;
            } else if (line.size() > 2 && line.substr(line.size() - 2) == ",2") {
                last = line.substr(0, line.size() - 2);
            }
            continue;
        }
        if (line.rfind("START", 0) == 0) {
            if (mode != "silent") std::cout << "OK" << std::endl;
        } else if (line == "RESTART") {
            next = 0;  // a new game: the script starts again
            std::cout << "OK" << std::endl;
        } else if (line == "BEGIN") {
            std::cout << move() << std::endl;
        } else if (line == "BOARD") {
            in_board = true;
        } else if (line.rfind("TURN ", 0) == 0) {
            last = line.substr(5);
            std::cout << move() << std::endl;
        } else if (line == "END") {
            return 0;
        }
    }
    return 0;
}
