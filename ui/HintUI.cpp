#include "ui/HintUI.h"

#include <algorithm>

#include "framework/Messages.h"
#include "runtime/core/Log.h"
#include "runtime/core/Serialization.h"

HintData HintData::Parse(std::string_view text) {
    HintData data;
    const std::size_t first = text.find('#');
    const std::size_t last = text.rfind('#');
    if (first == std::string_view::npos || first == last) {
        data.info = std::string(text);
        return data;
    }
    data.info = std::string(text.substr(0, first));
    data.iconName = std::string(text.substr(first + 1, last - first - 1));
    data.info2 = std::string(text.substr(last + 1));
    return data;
}

std::optional<std::vector<std::uint32_t>> HintUI::NotificationRegister() {
    return std::vector<std::uint32_t>{MessageID::UI_GAME_SHOW_HINT};
}

void HintUI::NotificationHandle(std::uint32_t msgID, const MessageContent& content) {
    if (msgID != MessageID::UI_GAME_SHOW_HINT) return;
    if (const auto* hint = content.As<ShowHintMessage>()) ShowHint(hint->text);
}

void HintUI::ShowHint(const std::string& text) {
    // 1. The parts of the text. Nothing to show shows nothing (not an empty pill of full width).
    const HintData data = HintData::Parse(text);
    if (data.info.empty() && data.iconName.empty() && data.info2.empty()) {
        rt::Log::Warning("HintUI", "a toast with no text and no icon (\"" + text + "\"); nothing shown");
        return;
    }
    // 2. The toast on show leaves at once (one already leaving by time just goes on).
    std::erase_if(_hintItems, [](const rt::Ref<HintItem>& item) { return !item; });
    if (!_hintItems.empty()) {
        HintItem* oldest = _hintItems.back().Get();
        _hintItems.pop_back();
        oldest->HideItem();
    }
    // 3. A reused or new item, active before it is filled: a new copy's texts take the font and
    // size of the device language when they first wake, and must be measured in those.
    HintItem* item = TakeItem();
    if (item == nullptr) return;
    item->transform()->localScale = {1, 1, 1};
    item->gameObject()->SetActive(true);
    item->SetInfo(data.info, data.iconName, data.info2, [this](HintItem* done) { RecoveryItem(done); });
    // 4. First in the list, and the list laid out.
    _hintItems.insert(_hintItems.begin(), rt::Ref<HintItem>(item));
    LayoutItems();
}

HintItem* HintUI::TakeItem() {
    while (!_recoveryItems.empty()) {
        HintItem* reused = _recoveryItems.front().Get();
        _recoveryItems.pop_front();
        if (reused == nullptr) continue;
        reused->transform()->SetAsLastSibling();
        return reused;
    }
    if (Tran_Content == nullptr || Gobj_HintItem == nullptr) {
        rt::Log::Error("HintUI", "no BG/Content/HintItem to copy; the toast is dropped");
        return nullptr;
    }
    rt::GameObject* copy = rt::Instantiate(Gobj_HintItem, Tran_Content);
    HintItem* item = copy != nullptr ? copy->GetComponent<HintItem>() : nullptr;
    if (item == nullptr) rt::Log::Error("HintUI", "BG/Content/HintItem has no HintItem component");
    return item;
}

void HintUI::RecoveryItem(HintItem* item) {
    std::erase_if(_hintItems, [item](const rt::Ref<HintItem>& r) { return r.Get() == item || !r; });
    _recoveryItems.emplace_back(item);
}

void HintUI::LayoutItems() {
    int counter = static_cast<int>(_hintItems.size()) - 1;
    for (auto it = _hintItems.rbegin(); it != _hintItems.rend(); ++it) {
        HintItem* item = it->Get();
        if (item == nullptr) continue;
        if (!item->isEnd) --counter;
        item->transform()->SetLocalPosition({0, static_cast<float>(counter) * kStep + kBaseHeight, 0});
    }
}

std::vector<HintItem*> HintUI::HintItems() const {
    std::vector<HintItem*> out;
    for (const auto& r : _hintItems)
        if (HintItem* item = r.Get()) out.push_back(item);
    return out;
}
