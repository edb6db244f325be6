#include "screens/SmallLevelUI/SmallLevelItem.h"

#include "data/ConfigManager.h"
#include "data/PlayerData.h"
#include "game/ChessMapFile.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "resources/ResourceManager.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "ui/HintManager.h"
#include "ui/UIButton.h"
#include "ui/UIManager.h"

namespace {

constexpr std::uint32_t kLockedText = 18;
constexpr std::uint32_t kDataErrorText = 22;
constexpr std::uint32_t kLevelNameText = 30;
constexpr std::uint32_t kChapterLockedText = 43;
constexpr std::uint32_t kFreestyleOnlyText = 908;
constexpr std::uint32_t kRenjuOnlyText = 909;
constexpr std::uint32_t kLevelsPerChapterId = 10000;

std::string Text(std::uint32_t id) {
    return CommonFunction::GetConstString(id, CommonFunction::CurrentLanguage());
}

const SmallLevelData* LevelRecord(std::uint32_t id) {
    const auto& table = ConfigManager::Instance().SmallLevelData;
    return table ? table->GetData(id) : nullptr;
}

std::int32_t Stars(std::uint32_t id) {
    PlayerData* data = PlayerData::Instance();
    return data != nullptr ? data->GetLevelData(id) : 0;
}

void SetSprite(rt::Image* image, const std::string& name) {
    if (image == nullptr) return;
    if (ResourceManager* resources = ResourceManager::Instance())
        image->SetSprite(resources->LoadSpriteForAtlas(name));
}

}  // namespace

void RegisterSmallLevelComponents() {
    rt::ComponentRegistry::Register<SmallLevelItem>();
}

void SmallLevelItem::Serialize(rt::Fields& f) {
    f("Txt_Name", Txt_Name);
    f("Gobj_Lock", Gobj_Lock);
    f("bg", bg);
    f("Gobj_IsCurrent", Gobj_IsCurrent);
    f("Img_Stars", Img_Stars);
    f("Txt_Rule", Txt_Rule);
    if (f.reading()) return;  // which level the entry shows is the screen's, never loaded
    unsigned level = mLevelData != nullptr ? mLevelData->ID : 0;
    f("level", level);
}

void SmallLevelItem::Awake() {
    if (auto* button = GetComponent<UIButton>()) button->onClick.AddListener([this] { OnClickedChoose(); });
}

bool SmallLevelItem::Locked() const {
    const rt::GameObject* lock = Gobj_Lock.Get();
    return lock != nullptr && lock->activeSelf();
}

void SmallLevelItem::SetData(std::uint32_t lvid, std::uint32_t startId, bool bigUnlock) {
    // 1. The record; without one the entry keeps what it showed.
    const SmallLevelData* record = LevelRecord(lvid);
    if (record == nullptr) {
        HintManager::Instance().ShowHint(Text(kDataErrorText) + " " + std::to_string(lvid));
        return;
    }
    mLevelData = record;
    // 2. "Level N" within the chapter.
    if (rt::Text* name = Txt_Name.Get())
        name->SetText(
            CommonFunction::FormatText(Text(kLevelNameText), std::to_string(lvid % kLevelsPerChapterId)));
    // 3. The lock: a completed level is open; in an open chapter the first level is, and every
    // other one once the level before it is completed.
    const std::int32_t stars = Stars(lvid);
    mProLevelData = lvid != startId ? LevelRecord(lvid - 1) : nullptr;
    bool locked = false;
    if (stars <= 0) locked = !bigUnlock || (mProLevelData != nullptr && Stars(lvid - 1) <= 0);
    if (rt::GameObject* lock = Gobj_Lock.Get()) lock->SetActive(locked);
    // 4. The level to play next: after the furthest one passed, not before this chapter.
    PlayerData* data = PlayerData::Instance();
    const std::int32_t passed = data != nullptr ? data->GetCurLevel() : 0;
    std::uint32_t next = passed != 0 ? static_cast<std::uint32_t>(passed) + 1 : kLevelsPerChapterId + 1;
    if (next < startId) next = startId;
    if (rt::GameObject* current = Gobj_IsCurrent.Get()) current->SetActive(next == lvid);
    // 5-6. Named after its level; the tile and the lock picture from the level atlas.
    gameObject()->SetName(std::to_string(lvid));
    SetSprite(bg.Get(), "tu_xiaoguan_");
    if (rt::GameObject* lock = Gobj_Lock.Get(); lock != nullptr && lock->childCount() > 0)
        SetSprite(lock->GetChild(0)->GetComponent<rt::Image>(), "tu_xiaoguan_hui");
    // A level played under one rule only says which.
    if (rt::Text* rule = Txt_Rule.Get()) {
        std::shared_ptr<const ChessMapData> position =
            LoadChessMap("Levels/" + std::to_string(lvid / kLevelsPerChapterId) + "/" +
                         std::to_string(lvid % kLevelsPerChapterId));
        const bool oneRule = position != nullptr && position->OnlyForbidden.has_value();
        if (oneRule) rule->SetText(Text(*position->OnlyForbidden ? kRenjuOnlyText : kFreestyleOnlyText));
        rule->gameObject()->SetActive(oneRule);
    }
    // The stars won, shown on open levels.
    for (std::size_t i = 0; i < Img_Stars.size(); ++i) {
        rt::Image* star = Img_Stars[i].Get();
        if (star == nullptr) continue;
        star->gameObject()->SetActive(!locked);
        SetSprite(star, static_cast<std::int32_t>(i) < stars ? "level_star_full" : "level_star_empty");
    }
}

void SmallLevelItem::OnClickedChoose() {
    // 1. An entry that was never filled does nothing.
    if (mLevelData == nullptr) return;
    // 2. Locked: which level opens it (or, for a chapter not open, that the chapter is closed).
    if (Locked()) {
        if (mProLevelData != nullptr) {
            HintManager::Instance().ShowHint(CommonFunction::FormatText(
                Text(kLockedText), std::to_string(mProLevelData->ID % kLevelsPerChapterId)));
        } else {
            HintManager::Instance().ShowHint(Text(kChapterLockedText));
        }
        return;
    }
    // 3. Open: the game.
    StartLevel(mLevelData->ID);
}

void SmallLevelItem::StartLevel(std::uint32_t lvid) {
    // The game screen opens before the game starts; it refreshes on the game's start.
    UIManager::Instance().CloseGameUI("SmallLevelUI");
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr) return;
    UIManager::Instance().ShowGameUI("GameUI");
    logic->EnterGame(GameModel::Level, lvid);
    logic->SetBigLevel(lvid / kLevelsPerChapterId);
}
