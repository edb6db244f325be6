/*
 * Fills the manager's table fields through an ordered list of steps, each pairing a resource path
 * with a closure that loads one table. The constructor first gives each field an empty table, so
 * readers can use the fields before any load. LoadConfig runs the steps until one fails and leaves
 * the outcome in loadError_.
 */
#include "data/ConfigManager.h"

#include <functional>
#include <optional>

#include "data/ConfigLoadTool.h"
#include "runtime/core/Log.h"

ConfigManager::ConfigManager()
    : ConstStringData(std::make_shared<ConstStringDataConfig>()),
      AILevelData(std::make_shared<AILevelDataConfig>()),
      BigLevelData(std::make_shared<BigLevelDataConfig>()),
      SmallLevelData(std::make_shared<SmallLevelDataConfig>()),
      RuleData(std::make_shared<RuleDataConfig>()),
      mPvpNameData(std::make_shared<PvpNameDataConfig>()),
      OpeningData(std::make_shared<OpeningDataConfig>()) {}

namespace {

// One step of the load: the table's resource path, and the loading of it into its field.
struct LoadStep {
    std::string path;
    std::function<std::optional<rt::Error>()> run;  // the error, or nothing on success
};

// The closure holds references to the field and to the retired list, so it must run while the
// manager exists; the path is kept beside it for the error text.
template <class TT, class TR>
LoadStep Step(std::shared_ptr<const TT>& field, GameType gameType,
              std::vector<std::shared_ptr<const void>>& retired) {
    return {ConfigLoadTool::ResourcePath(TR::kRecordName, gameType),
            [&field, gameType, &retired]() -> std::optional<rt::Error> {
                auto table = ConfigLoadTool::LoadConfig<TT, TR>(gameType);
                if (!table) return table.error();
                // The old table is stored before the field lets go of it, so record pointers from
                // GetData survive a reload. A failed load has already returned, leaving the field
                // as it was.
                retired.push_back(field);
                field = table.value();
                return std::nullopt;
            }};
}

}  // namespace

bool ConfigManager::LoadConfig(GameType gameType) {
    // Inside the class a bare name such as RuleData means the field, so the leading :: is needed
    // to reach the record type.
    const std::vector<LoadStep> steps = {
        Step<ConstStringDataConfig, ::ConstStringData>(ConstStringData, GameType::Null, retired_),
        Step<AILevelDataConfig, ::AILevelData>(AILevelData, GameType::Null, retired_),
        Step<BigLevelDataConfig, ::BigLevelData>(BigLevelData, gameType, retired_),
        Step<SmallLevelDataConfig, ::SmallLevelData>(SmallLevelData, gameType, retired_),
        Step<RuleDataConfig, ::RuleData>(RuleData, gameType, retired_),
        Step<PvpNameDataConfig, ::PvpNameData>(mPvpNameData, GameType::Null, retired_),
        Step<OpeningDataConfig, ::OpeningData>(OpeningData, GameType::Null, retired_),
    };
    loadError_.clear();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::optional<rt::Error> error = steps[i].run();
        if (!error) continue;
        std::string notLoaded;
        // If BigLevelData fails, the four paths after it are listed; if the last step fails, the
        // list stays empty and the message ends with the error itself.
        for (std::size_t k = i + 1; k < steps.size(); ++k)
            notLoaded += (notLoaded.empty() ? "" : ", ") + steps[k].path;
        loadError_ = "table " + steps[i].path + " could not be loaded: " + error->ToString();
        if (!notLoaded.empty()) loadError_ += "; not loaded either: " + notLoaded;
        rt::Log::Error("Config", loadError_);
        return false;
    }
    rt::Log::Info("Config", "tables loaded for " + std::string(GameTypeName(gameType)));
    return true;
}
