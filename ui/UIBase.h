#pragma once
// The controller half of a screen: the base every screen class derives from.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/MessageCenter.h"
#include "framework/Types.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"

// What ShowGameUI hands to a screen's OnShow (for example one SettlementInfo).
using UIArgs = std::vector<std::any>;

// A screen controller: a plain object (not a component) that the screen manager creates once,
// keeps for the rest of the run and registers with the notification hub while the screen is
// showing. Each screen is a pair: `XxxBase` finds the controls of the view by relative path in
// OnInitialize, `Xxx` holds the behaviour and `static constexpr const char* NAME = "Xxx"`.
class UIBase : public IObserver {
public:
    static constexpr const char* NAME = "UIBase";

    UIBase() = default;
    ~UIBase() override = default;
    UIBase(const UIBase&) = delete;
    UIBase& operator=(const UIBase&) = delete;

    // 1. The canvas the view is placed under.
    virtual EUICanvas GetUICanvas() { return EUICanvas::Middle; }
    // 2. Runs before OnShow each time the screen starts showing.
    virtual void DoShowAnimation() {}
    // 3. Runs after OnClose; must run `callback` once the screen may be hidden (at once here).
    virtual void DoCloseAnimation(std::function<void()> callback);
    // 4. Once per view: look up the controls under `uiRoot` (the view's transform).
    virtual void OnInitialize(rt::RectTransform* uiRoot) { (void)uiRoot; }
    // 5. Each time the screen starts showing, with the arguments of ShowGameUI.
    virtual void OnShow(const UIArgs& paras) { (void)paras; }
    // 6. When the screen is closed.
    virtual void OnClose() {}
    // 7. When the screen manager forgets the screen for good.
    virtual void OnDestory() {}
    // 8. Nothing calls it yet; screens may refresh their texts here.
    virtual void OnChangeLanguage(EAppLanguage language) { (void)language; }
    // 9, 10, 11, 12: the notification hub's side (no list: registered for nothing).
    void OnRegister() override {}
    void OnRemove() override {}
    std::optional<std::vector<std::uint32_t>> NotificationRegister() override { return std::nullopt; }
    void NotificationHandle(std::uint32_t msgID, const MessageContent& content) override {
        (void)msgID;
        (void)content;
    }

    // The wrappers the screen manager calls.
    void InitializeUI(rt::RectTransform* uiRoot);
    void ShowUI(const UIArgs& paras);
    void CloseUI(std::function<void()> callback);
    void DestoryUI();
    void ChangeLanguage(EAppLanguage language);

protected:
    // For XxxBase::OnInitialize: the object at `path` below `uiRoot`, or null with an error that
    // names the screen (the view's name) and the path.
    static rt::GameObject* FindObject(rt::RectTransform* uiRoot, const char* path);
    // The component T on the object at `path`, or null with an error naming what is missing.
    template <class T>
    static T* FindControl(rt::RectTransform* uiRoot, const char* path) {
        rt::GameObject* object = FindObject(uiRoot, path);
        if (object == nullptr) return nullptr;
        T* control = object->GetComponent<T>();
        if (control == nullptr) LogMissingControl(uiRoot, path, T::kTypeName);
        return control;
    }

private:
    static void LogMissingControl(rt::RectTransform* uiRoot, const char* path, const char* type);
};
