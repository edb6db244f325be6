/*
 * Supplies the fixed order of steps around a screen's overridable hooks, plus the lookups that
 * report missing objects. Showing runs the animation hook before OnShow, and closing runs OnClose
 * before the closing animation, which receives the callback.
 */
#include "ui/UIBase.h"

#include "runtime/core/Log.h"

namespace {
constexpr const char* kTag = "UIManager";

std::string ScreenName(rt::RectTransform* uiRoot) {
    return uiRoot != nullptr ? uiRoot->gameObject()->name() : std::string("(no view)");
}
}  // namespace

void UIBase::DoCloseAnimation(std::function<void()> callback) {
    // With no animation the callback runs before this returns; an empty one is skipped, as calling
    // it would throw.
    if (callback) callback();
}

void UIBase::InitializeUI(rt::RectTransform* uiRoot) {
    OnInitialize(uiRoot);
}

void UIBase::ShowUI(const UIArgs& paras) {
    DoShowAnimation();
    OnShow(paras);
}

void UIBase::CloseUI(std::function<void()> callback) {
    OnClose();
    DoCloseAnimation(std::move(callback));
}

void UIBase::DestoryUI() {
    OnDestory();
}

void UIBase::ChangeLanguage(EAppLanguage language) {
    OnChangeLanguage(language);
}

rt::GameObject* UIBase::FindObject(rt::RectTransform* uiRoot, const char* path) {
    // A null root is reported like a missing path.
    rt::GameObject* object = uiRoot != nullptr ? uiRoot->gameObject()->FindChild(path) : nullptr;
    if (object == nullptr) rt::Log::Error(kTag, ScreenName(uiRoot) + ": no object at " + path);
    return object;
}

void UIBase::LogMissingControl(rt::RectTransform* uiRoot, const char* path, const char* type) {
    rt::Log::Error(kTag, ScreenName(uiRoot) + ": no " + type + " on " + path);
}
