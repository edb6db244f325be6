/*
 * Supplies interface texts, game titles, win rates, clock times and copies of display templates.
 * Texts, the language and difficulty names each come from a replaceable source, falling back to
 * the localization or the difficulty table when none is set. The title and rule-name functions
 * build on the text lookup and on the `{0}` substitution. The two `InstantiateObject` forms share
 * `Copy` and then apply their own scale.
 */
#include "game/CommonFunction.h"

#include <mutex>

#include "data/ConfigManager.h"
#include "data/Localization.h"
#include "game/GameLogic.h"
#include "runtime/core/Serialization.h"

namespace {

// The sources are set once at boot and read from the main thread; the lock keeps a late wiring
// (tests) from tearing a read.
std::mutex gSourceMutex;
// Guarded by `gSourceMutex`; an empty function means the data folder's own lookup is used.
CommonFunction::TextSource gText;
CommonFunction::LanguageSource gLanguage;
CommonFunction::DifficultyNameSource gDifficulty;

}  // namespace

void CommonFunction::SetTextSource(TextSource source) {
    std::lock_guard lock(gSourceMutex);
    gText = std::move(source);
}

void CommonFunction::SetLanguageSource(LanguageSource source) {
    std::lock_guard lock(gSourceMutex);
    gLanguage = std::move(source);
}

void CommonFunction::SetDifficultyNameSource(DifficultyNameSource source) {
    std::lock_guard lock(gSourceMutex);
    gDifficulty = std::move(source);
}

std::string CommonFunction::GetConstString(std::uint32_t id, EAppLanguage language) {
    TextSource source;
    {
        // Only the copy is made under the lock. The source runs after it is released, so it may
        // call back into this class without deadlocking on the non-recursive mutex.
        std::lock_guard lock(gSourceMutex);
        source = gText;
    }
    return source ? source(id, language) : Localization::GetConstString(id, language);
}

EAppLanguage CommonFunction::CurrentLanguage() {
    LanguageSource source;
    {
        std::lock_guard lock(gSourceMutex);
        source = gLanguage;
    }
    return source ? source() : Localization::CurrentLanguage();
}

std::string CommonFunction::FormatText(const std::string& format, const std::string& argument) {
    std::string out;
    std::size_t from = 0;
    // The search resumes after the placeholder in `format`, not in the output, so an argument that
    // itself contains "{0}" is not expanded again. "{0}-{0}" with "a" gives "a-a".
    for (std::size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", from)) {
        out.append(format, from, at - from).append(argument);
        from = at + 3;
    }
    out.append(format, from, std::string::npos);
    return out;
}

std::string CommonFunction::GetModelTile(GameModel /*model*/, std::uint32_t index) {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr) return {};
    // The mode comes from the running GameLogic, so without an instance the title is empty.
    switch (logic->GetGameModel()) {
        case GameModel::AI: {
            DifficultyNameSource source;
            {
                std::lock_guard lock(gSourceMutex);
                source = gDifficulty;
            }
            std::uint32_t id = index == 0 ? 1 : index;
            // Once a source is set it decides alone: an id it doesn't know gives an empty name,
            // not the table's.
            if (source) return source(id, CurrentLanguage()).value_or(std::string());
            const AILevelData* record = ConfigManager::Instance().AILevelData->GetData(id);
            return record != nullptr ? record->Name(CurrentLanguage()) : std::string();
        }
        case GameModel::Double:
            return GetConstString(29);
        case GameModel::Level:
            // The level number is the last four digits of the id: 20003 % 10000 shows 3.
            return FormatText(GetConstString(30), std::to_string(index % 10000));
        case GameModel::Challenge:
            return GetConstString(31);
        case GameModel::Network:
        case GameModel::Pvp:
            return {};
    }
    return {};
}

std::string CommonFunction::GetRuleName(RuleSet rule) {
    switch (rule) {
        case RuleSet::Standard:
            return GetConstString(761, CurrentLanguage());
        case RuleSet::Renju:
            return GetConstString(762, CurrentLanguage());
        case RuleSet::Caro:
            return GetConstString(763, CurrentLanguage());
        case RuleSet::Freestyle:
            // Freestyle shares the final return with values outside the enum.
            break;
    }
    return GetConstString(760, CurrentLanguage());
}

std::string CommonFunction::WithRuleName(const std::string& title, RuleSet rule) {
    std::string format = GetConstString(764, CurrentLanguage());
    std::string name = GetRuleName(rule);
    // A format without "{1}" has no place for the rule, so title and name are joined directly.
    if (format.find("{1}") == std::string::npos) return title.empty() ? name : title + " · " + name;
    if (title.empty()) return name;
    // The name goes in before the title, so a "{1}" inside the title stays as it is.
    format.replace(format.find("{1}"), 3, name);
    return FormatText(format, title);
}

float CommonFunction::GetWinRate(std::int32_t wins, std::int32_t losses, std::int32_t draws) {
    // Widening the first operand makes the whole sum 64-bit, so large counts cannot overflow. 3
    // wins, 1 loss and 0 draws give 0.75.
    std::int64_t games = std::int64_t{wins} + losses + draws;
    if (games == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(wins) / static_cast<double>(games));
}

std::int64_t CommonFunction::GetNowTime() {
    return rt::Clock::Main().UtcSeconds();
}

rt::LocalDateTime CommonFunction::GetTime(std::int64_t seconds) {
    return rt::Clock::ToLocal(static_cast<double>(seconds), rt::Clock::Main().UtcOffsetMinutes());
}

rt::GameObject* CommonFunction::Copy(const rt::GameObject* original, rt::GameObject* parent) {
    if (original == nullptr) return nullptr;
    rt::GameObject* copy = rt::Instantiate(original, parent, false);
    if (copy == nullptr) return nullptr;
    // Without a parent the copy's position is left alone here; only its rotation is reset.
    if (parent != nullptr) {
        copy->SetParent(parent, false);
        copy->transform()->SetLocalPosition({0, 0, 0});
    }
    copy->transform()->localRotation = 0;
    return copy;
}

rt::GameObject* CommonFunction::InstantiateObject(const rt::GameObject* original, rt::GameObject* parent) {
    rt::GameObject* copy = Copy(original, parent);
    if (copy == nullptr) return nullptr;
    if (parent != nullptr) copy->SetLayer(parent->layer());
    // `original` is not null here, because `Copy` returns null for a null template.
    copy->transform()->localScale = original->transform()->localScale;
    return copy;
}
