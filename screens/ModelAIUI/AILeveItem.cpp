/*
 * Ties one difficulty record to a toggle and passes the choice on to the game flow. SetValue
 * stores the record and sets the toggle, Awake subscribes to later changes, and each change
 * reaches Toggle, which selects the record's difficulty. OnClicked bypasses that selection and
 * enters a game with the record's own ID.
 */
#include "screens/ModelAIUI/AILeveItem.h"

#include "game/GameLogic.h"
#include "runtime/core/Log.h"
#include "runtime/core/Serialization.h"
#include "ui/UIManager.h"

void AILeveItem::Awake() {
    // Subscribed on first activation: a preselection made before it is not stored, and the
    // game flow reads a chosen difficulty of 0 as the first one.
    if (rt::Toggle* t = toggle.Get())
        listener_ = t->onValueChanged.AddListener([this](bool on) { Toggle(on); });
}

void AILeveItem::OnDestroy() {
    if (rt::Toggle* t = toggle.Get(); t != nullptr && listener_ != 0)
        t->onValueChanged.RemoveListener(listener_);
    listener_ = 0;
}

void AILeveItem::SetValue(const AILevelData* data) {
    mdata = data;
    if (data == nullptr) return;
    if (rt::Text* name = LevelName.Get()) name->SetText(data->Name());
    if (rt::Toggle* t = toggle.Get()) t->SetIsOn(data->ID == 1);
}

void AILeveItem::Toggle(bool value) {
    (void)value;
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr || mdata == nullptr) return;
    logic->SelectDifficulty(mdata->ID);
}

void AILeveItem::OnClicked() {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr || mdata == nullptr) {
        rt::Log::Error("ModelAIUI", "an entry without a game flow or a record cannot start a game");
        return;
    }
    logic->EnterGame(GameModel::AI, mdata->ID);
    UIManager::Instance().ShowGameUI("GameUI");
    UIManager::Instance().CloseGameUI("ModelAIUI");
}

void AILeveItem::Serialize(rt::Fields& fields) {
    fields("toggle", toggle);
    fields("LevelName", LevelName);
    // Writing saves just the record's ID, or 0 when there is none. Reading leaves mdata as it was,
    // so the record comes from SetValue alone.
    std::uint32_t id = mdata != nullptr ? mdata->ID : 0;
    if (fields.writing()) fields("mdata", id);
}
