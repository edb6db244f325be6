#pragma once
// Board notation: coordinates along two edges, the usual renju way (letters a-o along the bottom,
// numbers 1-15 up the left side: h8 is the centre, a1 the lower-left corner, as position strings
// read them) and move numbers on the stones. Each is behind its own stored switch, off by default.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"
#include "runtime/core/Math.h"

// Draws the notation layer above the stones and below the last-stone marker. It rebuilds when
// the stones, the layout or a switch change; nothing is drawn while both switches are off.
class BoardNotation : public MonoSingleton<BoardNotation> {
    RT_COMPONENT(BoardNotation)

public:
    // Boot: puts the notation layer under the board's MapRoot (just above the stones) and reads
    // the two switches.
    static void Install();

    // The switches, stored at once (keys "<game>_showCoordinates", "<game>_showMoveNumbers").
    static bool ShowCoordinates();
    static bool ShowMoveNumbers();
    static void SetShowCoordinates(bool on);
    static void SetShowMoveNumbers(bool on);

    // Where the last-stone marker sits against its stone's centre, and its scale factor, so a
    // move number never covers it: on the stone's lower-right rim while numbers show.
    static rt::Vec2 LastMarkerOffset(float cellScale);
    static float LastMarkerScale();

    // The texts drawn now (for tests and the automation dump): "a".."o", "1".."15" (bottom row
    // first), then the move numbers in the order of the moves.
    std::vector<std::string> ShownTexts() const;

protected:
    void Update() override;

private:
    void Rebuild();
    void ShowCoordinateLabels(bool on);
    void ShowMoveNumberLabels(bool on);
    rt::GameObject* Label(std::vector<rt::Ref<rt::GameObject>>& pool, std::size_t k, const char* prefix);

    std::vector<rt::Ref<rt::GameObject>> coordinates_;
    std::vector<rt::Ref<rt::GameObject>> numbers_;
    std::uint64_t signature_ = 0;
    bool built_ = false;
};

// Registers the component and its script command (`notation coords|numbers on|off`).
void RegisterBoardNotation();
