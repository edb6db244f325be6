#pragma once
// Keeps every finished game in the history: listens for the start and the end of each game and
// writes one record from the game flow's state when the game-over notice arrives.

#include "framework/MessageCenter.h"

// The one recorder of the run (registered at boot). Main thread only.
class GameRecorder : public IObserver {
public:
    static GameRecorder& Instance();
    // Registers the recorder with the notification hub (once).
    static void Install();

    std::optional<std::vector<std::uint32_t>> NotificationRegister() override;
    void NotificationHandle(std::uint32_t msgID, const MessageContent& content) override;

private:
    double startGameTime_ = 0;
    std::int64_t startUtc_ = 0;
    bool installed_ = false;
    bool recorded_ = false;  // one record per game, even if a second notice came
};
