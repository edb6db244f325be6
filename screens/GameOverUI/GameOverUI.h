#pragma once
// The game-over panel: the result, time and moves or the win statistics of the difficulty, stars,
// the stored records, the daily-challenge advance and the native advertisement; back to the board.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/Types.h"
#include "screens/GameOverUI/GameOverUIBase.h"
#include "screens/GameOverUI/PanelPlacement.h"

// What the statistics against the computer show after a game.
struct WinStats {
    std::uint32_t label = 0;  // text id: 23 after a win, 40 after a loss
    std::int32_t wins = 0;
    std::int32_t ratePercent = 0;  // whole part of the win rate times 100
};

// The panel "GameOverUI" on the middle canvas, opened by the in-game screen with the record of the
// game just finished (a SettlementInfo, a copy of the in-game screen's). The headings show at once, the
// panel and its button two seconds later. Main thread only.
class GameOverUI final : public GameOverUIBase {
public:
    static constexpr const char* NAME = "GameOverUI";
    static constexpr float kRevealSeconds = 2.0f;
    // The panel without and with the native advertisement: size and anchored position.
    static constexpr rt::Vec2 kPanelSize{508, 170}, kPanelPos{0, 176};
    static constexpr rt::Vec2 kPanelAdSize{508, 408}, kPanelAdPos{0, 304};
    // Kept free at the foot of the screen, where the banner advertisement shows.
    static constexpr float kBannerRoom = 180;

    ~GameOverUI() override;

    EUICanvas GetUICanvas() override { return EUICanvas::Middle; }
    void OnInitialize(rt::RectTransform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;
    void OnDestory() override;

    void BtnEvnt_Return();
    void ShowNative();
    void CloseNative();
    // The advertisement's area in window pixels, top-left origin: x, y, width, height.
    std::array<std::int32_t, 4> GetRectSize() const;

    // The statistics after `result` against a difficulty with these stored counts.
    static WinStats ComputeWinStats(std::int32_t wins, std::int32_t losses, std::int32_t draws,
                                    GameResult result);

    const SettlementInfo& Info() const { return info; }
    bool NativeState() const { return nativeState; }
    const PanelPlacement& Placement() const { return placement_; }

private:
    void UpdateTip();
    void UpdateBtn();
    void ShowStars();
    void Reveal();
    void SetPanel(rt::Vec2 size, rt::Vec2 position);
    // Moves the panel (or all of it) off the ringed line of the game just finished.
    void PlaceClearOfLine();
    void StopTimers();

    // The in-game screen's record of the game, shared so the stars written here reach it.
    SettlementInfo info;
    bool nativeState = false;
    PanelPlacement placement_;
    // Home positions of the root and of the button row, from the template.
    rt::Vec2 rootHome_{}, buttonsHome_{};
};
