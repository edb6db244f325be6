// Fuzzes the two readers of outside text in the game flow: a history line from the profile, and
// a pasted position (its first block, a position string or a move list). Neither may crash; what
// either accepts must write back to text that reads the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/GameHistory.h"
#include "game/PositionText.h"
#include "game/StoneCheck.h"

namespace {

void HistoryLine(const std::string& text) {
    const std::optional<GameRecord> record = DecodeGameRecord(text);
    if (!record) return;
    const std::string written = EncodeGameRecord(*record);
    const std::optional<GameRecord> again = DecodeGameRecord(written);
    if (!again || EncodeGameRecord(*again) != written) std::abort();
}

void Paste(const std::string& text) {
    const std::string block = FirstBlock(text);
    const PositionParse parsed = ParsePosition(block);
    if (!parsed.ok) {
        if (parsed.errorOffset > block.size()) std::abort();
        return;
    }
    if (parsed.moves.size() > static_cast<std::size_t>(kBoardSize * kBoardSize)) std::abort();
    for (const std::string& form : {FormatPosition(parsed.moves), FormatMoveList(parsed.moves)}) {
        const PositionParse back = ParsePosition(form);
        if (!back.ok || back.moves != parsed.moves) std::abort();
    }
    if (std::optional<std::size_t> five = FirstFive(parsed.moves); five && *five >= parsed.moves.size())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        HistoryLine(text);
    } else {
        Paste(text);
    }
    return 0;
}
