#pragma once
// Helpers shared by the game flow, the screens and the player data: interface texts, titles, time,
// win rates and copying a display template under a parent.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/Types.h"
#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"

// Static helpers. Texts, the language and difficulty names come from the localization and the
// tables of the data folder unless a source is set (tests, tools).
class CommonFunction {
public:
    using TextSource = std::function<std::string(std::uint32_t id, EAppLanguage language)>;
    using LanguageSource = std::function<EAppLanguage()>;
    using DifficultyNameSource =
        std::function<std::optional<std::string>(std::uint32_t id, EAppLanguage language)>;

    // Replace where constant texts, the current language and difficulty names come from; an empty
    // function restores the data folder's localization and difficulty table.
    static void SetTextSource(TextSource source);
    static void SetLanguageSource(LanguageSource source);
    static void SetDifficultyNameSource(DifficultyNameSource source);

    // Constant text `id` of the interface-text table; Chinese unless a language is given.
    static std::string GetConstString(std::uint32_t id, EAppLanguage language = EAppLanguage::Chinese);
    // The person's current interface language.
    static EAppLanguage CurrentLanguage();

    // Title of the current game, chosen by GameLogic's current mode (`model` is kept for callers):
    // AI: the difficulty's name (index 0 counts as 1); Double: text 29; Level: text 30 with the level
    // number; Challenge: text 31; otherwise, or for a missing record, empty.
    static std::string GetModelTile(GameModel model, std::uint32_t index);
    // The rule set's name (texts 760-763) in the current language.
    static std::string GetRuleName(RuleSet rule);
    // A title with the rule set after it (text 764): "Beginner · Caro".
    static std::string WithRuleName(const std::string& title, RuleSet rule);
    // `format` with every "{0}" replaced by `argument`.
    static std::string FormatText(const std::string& format, const std::string& argument);

    // wins / (wins + losses + draws); 0 when there is no game.
    static float GetWinRate(std::int32_t wins, std::int32_t losses, std::int32_t draws);

    // Whole seconds since 1970-01-01 00:00 UTC on the program's clock.
    static std::int64_t GetNowTime();
    // The local date and time `seconds` after 1970-01-01 00:00 UTC, in the clock's time zone.
    static rt::LocalDateTime GetTime(std::int64_t seconds);

    // A copy of `original`; none for no template. Under a parent it takes the parent's layer, local
    // position 0, no rotation and the template's own local scale.
    static rt::GameObject* InstantiateObject(const rt::GameObject* original, rt::GameObject* parent);
    // A copy under `parent` (when given) with local position 0, no rotation and scale 1, and its
    // component T, added when the copy has none. Null for no template.
    template <class T>
    static T* InstantiateObject(const rt::GameObject* original, rt::GameObject* parent);

private:
    static rt::GameObject* Copy(const rt::GameObject* original, rt::GameObject* parent);
};

template <class T>
T* CommonFunction::InstantiateObject(const rt::GameObject* original, rt::GameObject* parent) {
    rt::GameObject* copy = Copy(original, parent);
    if (copy == nullptr) return nullptr;
    copy->transform()->SetLocalPosition({0, 0, 0});
    copy->transform()->localScale = {1, 1, 1};
    if (T* component = copy->GetComponent<T>(); component != nullptr) return component;
    return copy->AddComponent<T>();
}
