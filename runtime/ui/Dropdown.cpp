/*
 * Keeps a chosen index in step with a caption and builds a temporary popup of option rows on
 * demand. A click toggles the popup; a row's click goes through SetValue, which clamps, refreshes
 * the caption and notifies, and then Hide removes the popup. The popup reference alone decides
 * whether the list counts as open.
 */
#include "runtime/ui/Dropdown.h"

#include <algorithm>

#include "runtime/core/GameObject.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace rt {

void Dropdown::Serialize(Fields& f) {
    Selectable::Serialize(f);
    f("options", options);
    f("value", value);
    f("captionText", captionText);
    f("itemSprite", itemSprite);
    f("itemHeight", itemHeight);
    f("listColor", listColor);
    f("itemTextColor", itemTextColor);
}

void Dropdown::SetValueWithoutNotify(int v) {
    // With 3 options, 7 becomes 2 and -1 becomes 0; with no options the value is 0.
    value = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    const int old = value;
    SetValueWithoutNotify(v);
    // The comparison uses the clamped value, so picking the current row again, or asking for an
    // index beyond the last when the last is chosen, raises nothing.
    if (value != old) onValueChanged.Invoke(value);
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

// Resets the value without raising onValueChanged, even if it was not 0 before.
void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* t = captionText.Get()) {
        // `value` is a public field and can be out of range, in which case the caption is blanked.
        t->text = (value >= 0 && value < static_cast<int>(options.size()))
                      ? options[static_cast<size_t>(value)]
                      : "";
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDisable() {
    // The popup hangs under the canvas or the hierarchy root, not under this object, so it would
    // stay open if not closed here.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    // The root canvas is used even from a nested one, so that the blocker covers the whole canvas.
    GameObject* host = canvas ? canvas->rootCanvas()->gameObject() : gameObject()->root();
    // Step 1. A full-screen blocker, drawn last on the canvas: a press on it closes the list.
    GameObject* popup = GameObject::Create("Dropdown List", host);
    RectTransform* pt = popup->transform();
    pt->anchorMin = {0, 0};
    pt->anchorMax = {1, 1};
    pt->sizeDelta = {0, 0};
    pt->anchoredPosition = {0, 0};
    // Raycasts find objects through their drawn graphics, so the blocker needs an Image to take
    // presses; its alpha makes it all but invisible.
    auto* blocker = popup->AddComponent<Image>();
    blocker->color = {0, 0, 0, 0.001f};
    auto* close = popup->AddComponent<Button>();
    close->transition = Transition::None;
    // The listener belongs to the popup, not the dropdown, so it holds a Ref and does nothing if
    // the dropdown is gone.
    close->onClick.AddListener([ref = Ref<Dropdown>(this)] {
        if (Dropdown* d = ref.Get()) d->Hide();
    });
    popup_ = popup;

    // Step 2. The list under the dropdown, as wide as it, one row per option.
    const Rect mine = transform()->GetWorldRect();
    const float height = itemHeight * static_cast<float>(options.size());
    GameObject* list = GameObject::Create("List", popup);
    RectTransform* lt = list->transform();
    lt->pivot = {0.5f, 1};
    lt->sizeDelta = {mine.width, height};
    // The pivot is the list's top centre, placed at the middle of the dropdown's bottom edge: x
    // 100 and width 200 put it at x 200.
    lt->SetPosition({mine.x + mine.width / 2, mine.y});
    auto* bg = list->AddComponent<Image>();
    bg->color = listColor;
    Text* caption = captionText.Get();
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* row = GameObject::Create("Item " + std::to_string(i), list);
        RectTransform* rt = row->transform();
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {mine.width, itemHeight};
        // Rows hang from the list's top edge; at a height of 80 they sit at 0, -80, -160.
        rt->anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
        auto* img = row->AddComponent<Image>();
        img->sprite = itemSprite;
        img->color = static_cast<int>(i) == value ? Color{0.85f, 0.92f, 1, 1} : Color{1, 1, 1, 1};
        auto* button = row->AddComponent<Button>();
        const int index = static_cast<int>(i);
        button->onClick.AddListener([ref = Ref<Dropdown>(this), index] {
            if (Dropdown* d = ref.Get()) {
                d->SetValue(index);
                d->Hide();
            }
        });
        GameObject* label = GameObject::Create("Item Label", row);
        RectTransform* lab = label->transform();
        lab->anchorMin = {0, 0};
        lab->anchorMax = {1, 1};
        // The anchors stretch with the row, so this makes the label 40 units narrower than it: 360
        // in a row of 400.
        lab->sizeDelta = {-40, 0};
        auto* text = label->AddComponent<Text>();
        // Keeps the label out of raycasts, so the row's own image is what gets hit.
        text->raycastTarget = false;
        text->text = options[i];
        text->alignment = TextAnchor::MiddleLeft;
        text->color = itemTextColor;
        text->font = caption ? caption->font : std::string();
        text->fontSize = caption ? caption->fontSize : 30;
    }
}

void Dropdown::Hide() {
    if (GameObject* p = popup_.Get()) Destroy(p);
    // Cleared at once so that IsExpanded turns false here, whatever the timing of the destruction.
    // With no popup open, Hide changes nothing.
    popup_ = nullptr;
}

}  // namespace rt
