/*
 * Lays out column letters below a board picture and row numbers at its left. LateUpdate compares
 * the picture's shorter side with the one last laid out, calls Build when they differ, then
 * switches the labels on or off. Build creates the labels once and afterwards restyles and moves
 * the same ones, so their order in labels_ stays fixed and ShownTexts can read them back in that
 * order.
 */
#include "board/GridCoordinates.h"

#include <algorithm>

#include "board/BoardNotation.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Text.h"

namespace {

constexpr int kLines = 15;
constexpr rt::Color kColour{0.29f, 0.18f, 0.08f, 0.9f};  // the main board's coordinate brown

}  // namespace

void GridCoordinates::Serialize(rt::Fields& f) {
    f("first", first);
    f("step", step);
    f("upperCase", upperCase);
    f("followSwitch", followSwitch);
    f("font", font);
}

std::vector<std::string> GridCoordinates::ShownTexts() const {
    std::vector<std::string> out;
    for (const auto& ref : labels_) {
        const rt::GameObject* label = ref.Get();
        const auto* text = label != nullptr ? label->GetComponent<rt::Text>() : nullptr;
        if (text != nullptr && label->activeInHierarchy()) out.push_back(text->text);
    }
    return out;
}

void GridCoordinates::LateUpdate() {
    const bool on = !followSwitch || BoardNotation::ShowCoordinates();
    const float side = std::min(transform()->size().x, transform()->size().y);
    // Nothing is built while the labels are off. side_ is updated only here, so a resize during
    // that time is still noticed when they come on again.
    if (on && (labels_.empty() || side != side_)) {
        side_ = side;
        Build();
    }
    // A first build gets past this test because shown_ starts false, so the new labels are
    // activated below. A rebuild at a new size returns here, its labels being active already.
    if (on == shown_ && !labels_.empty()) return;
    shown_ = on;
    for (const auto& ref : labels_)
        if (rt::GameObject* label = ref.Get()) label->SetActive(on);
}

void GridCoordinates::Build() {
    // In the frame between the outer line and the picture's edge, as large as that frame allows.
    const float margin = first * side_;
    // With the default first and a side of 583, margin is 29 and 22.62 is cut to 22; the numbers
    // 10 to 15 then get 22 * 5 / 6 = 18.
    const int fontSize = std::max(8, static_cast<int>(margin * 0.78f));
    for (int k = 0; k < 2 * kLines; ++k) {
        if (static_cast<int>(labels_.size()) <= k) {
            rt::GameObject* label = rt::GameObject::Create("Coord_" + std::to_string(k), gameObject());
            auto* text = label->AddComponent<rt::Text>();
            text->alignment = rt::TextAnchor::MiddleCenter;
            text->horizontalOverflow = rt::Text::WrapMode::Overflow;
            text->raycastTarget = false;
            labels_.emplace_back(label);
        }
        rt::GameObject* label = labels_[static_cast<std::size_t>(k)].Get();
        // An empty slot is skipped, not erased, because the index k decides which letter or number
        // a label carries.
        if (label == nullptr) continue;
        auto* text = label->GetComponent<rt::Text>();
        const bool letter = k < kLines;
        const int i = letter ? k : k - kLines;
        text->SetText(letter ? std::string(1, static_cast<char>((upperCase ? 'A' : 'a') + i))
                             : std::to_string(i + 1));
        text->font = font;
        text->fontSize = letter || i < 9 ? fontSize : fontSize * 5 / 6;
        text->color = kColour;
        // Centred on the picture; y up, so row 1 is at the bottom line.
        const float line = -side_ / 2 + margin + static_cast<float>(i) * step * side_;
        // At side 583 with the defaults, line runs from -262.5 for i = 0 through 0 for i = 7, and
        // frame is -277, halfway across the margin.
        const float frame = -side_ / 2 + margin / 2;
        rt::RectTransform* t = label->transform();
        t->anchorMin = t->anchorMax = {0.5f, 0.5f};
        t->sizeDelta = {margin * 1.6f, margin};
        t->anchoredPosition = letter ? rt::Vec2{line, frame} : rt::Vec2{frame, line};
    }
}

void RegisterGridCoordinates() {
    rt::ComponentRegistry::Register<GridCoordinates>();
}
