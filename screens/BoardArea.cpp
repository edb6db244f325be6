/*
 * Centres a panel on the board image and copies its size, or logs and leaves the panel alone.
 */
#include "screens/BoardArea.h"

#include "board/GameDrawManager.h"
#include "runtime/core/Log.h"

void LayOverBoard(rt::RectTransform* area) {
    if (area == nullptr) return;
    GameDrawManager* board = GameDrawManager::Instance();
    rt::GameObject* image = board != nullptr ? board->ChessesBG.Get() : nullptr;
    if (image == nullptr) {
        rt::Log::Warning("Screens", "no board image to lay " + area->gameObject()->name() + " over");
        return;
    }
    rt::RectTransform* target = image->transform();
    // With both anchors on one point, sizeDelta is the whole size; position comes last because
    // anchor changes move the panel.
    area->anchorMin = area->anchorMax = {0.5f, 0.5f};
    area->sizeDelta = target->size();
    area->SetPosition(target->position());
}
