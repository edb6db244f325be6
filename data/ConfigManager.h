#pragma once
// Holds the loaded configuration tables and loads them all at once.
#include <memory>
#include <string>
#include <vector>

#include "data/ConfigData.h"
#include "framework/Singleton.h"
#include "framework/Types.h"

// The game's read-only tables. Every field always holds a table (an empty one until it is
// loaded), so a reader never meets a missing table object, only missing records.
class ConfigManager : public Singleton<ConfigManager> {
public:
    std::shared_ptr<const ConstStringDataConfig> ConstStringData;
    std::shared_ptr<const AILevelDataConfig> AILevelData;
    std::shared_ptr<const BigLevelDataConfig> BigLevelData;
    std::shared_ptr<const SmallLevelDataConfig> SmallLevelData;
    std::shared_ptr<const RuleDataConfig> RuleData;
    std::shared_ptr<const PvpNameDataConfig> mPvpNameData;
    std::shared_ptr<const OpeningDataConfig> OpeningData;

    // Loads, in this order: ConstStringData, AILevelData (game type Null), BigLevelData,
    // SmallLevelData, RuleData (for `gameType`), PvpNameData, OpeningData (Null). Every table is required:
    // the first one that is missing or not the expected table stops the loading with a logged error naming it
    // and the tables left unloaded; the tables loaded before it are kept, the rest keep what they held.
    // Returns true when all loaded.
    bool LoadConfig(GameType gameType);

    // Empty after a complete load; otherwise what failed and which tables were not loaded, in
    // words fit for the start-up screen and the log.
    const std::string& LoadError() const { return loadError_; }

private:
    friend class Singleton<ConfigManager>;
    ConfigManager();

    // Tables replaced by a later load stay alive: readers may still hold their records.
    std::vector<std::shared_ptr<const void>> retired_;
    std::string loadError_;
};
