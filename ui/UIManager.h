#pragma once
// The screen manager: creates screens by name on first use, shows, closes and destroys them,
// and answers which are showing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "framework/Types.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Object.h"
#include "runtime/core/Screen.h"
#include "ui/UIBase.h"
#include "ui/UIManager_GetUIClass.h"

// Owns every screen: a view (a copy of the template "Prefabs/UI/" + name under one of the
// canvases of "/UIRoot") and a controller (from UIManager_GetUIClass). Both are made on first
// show and kept: closing hides the view, a later show reuses both without OnInitialize. Open
// screens are registered with the notification hub, closed ones are not. Main thread only.
class UIManager : public Singleton<UIManager> {
public:
    // Whether the settings screen was opened from the start screen (written by the start and
    // menu screens, read by the settings screen).
    static inline bool isFormStart = true;

    // Boot: finds "/UIRoot", its canvases and "UICamera", and starts with no screens (screens of
    // an earlier scene are forgotten, their views destroyed).
    void Initialize();

    // Shows a screen; `args` reach its OnShow. A screen already showing is only brought to the
    // front of its canvas.
    void ShowGameUI(const std::string& UIName, const UIArgs& args = {});
    // Closes a showing screen; `callback` runs when the close has completed (never when the
    // screen was not showing, or was shown again before its close animation ended).
    void CloseGameUI(const std::string& UIName, std::function<void()> callback = {});

    bool IsTheUIShowing(const std::string& UIName) const;
    bool IsTheUICurrent(const std::string& UIName) const { return UIName == _currentView_Name; }
    bool IsUILoad(const std::string& UIName) const { return View(UIName) != nullptr; }
    bool IsUIOpened(const std::string& UIName) const;
    const std::string& CurrentView_Name() const { return _currentView_Name; }
    int ShowingViewCount() const { return static_cast<int>(_showingView.size()); }
    // The showing screens in the order they were shown.
    const std::vector<std::string>& ShowingViews() const { return _showingView; }

    void CloseAllGameUI();
    void CloseAllGameUIInCanvas(EUICanvas canvas);
    // Closes the screen and, once the close completes, forgets and destroys it. A loaded screen
    // that is not showing is left alone (its close does not complete).
    void DestoryGameUI(const std::string& UIName);
    void DestroyAllGameUI();
    void DestroyAllGameUIInCanvas(EUICanvas canvas);
    // Forgets and destroys at once, without closing: GameUI, RuleUI, ModelAIUI, SmallLevelUI, RecordUI.
    void DestoryCommonUI();

    // The controller and the view of a loaded screen (null when there is none).
    UIBase* GetUI(const std::string& UIName) const;
    template <class T>
    T* GetUI() const {
        return dynamic_cast<T*>(GetUI(T::NAME));
    }
    rt::GameObject* View(const std::string& UIName) const;
    // The canvas object a screen of that canvas is placed under, and the UI camera object.
    rt::GameObject* CanvasObject(EUICanvas canvas) const;
    // "UICamera": canvas units are world units here, so turning a screen position into a world
    // position is the canvas conversion of rt::Screen; the object marks where the camera is.
    rt::GameObject* UICamera() const { return _uiCamera.Get(); }
    // A window position in pixels (origin top-left) as a world position of the screens.
    static rt::Vec2 ScreenToWorldPoint(rt::Vec2 pixel) { return rt::Screen::PixelToCanvas(pixel); }

private:
    friend class Singleton<UIManager>;
    UIManager() = default;

    UIBase* GetGameUI(const std::string& UIName);
    void LoadView(const std::string& UIName, UIBase* controller, const UIArgs& args);
    void ShowView(const std::string& UIName, rt::GameObject* view, UIBase* controller, bool isNew,
                  const UIArgs& args);
    // Forgets the controller (after its DestoryUI); it is freed once no call of it can be running.
    void ForgetController(const std::string& UIName);
    void FreeRetired();
    void RemoveFromShowing(const std::string& UIName);
    bool IsUnderCanvas(const std::string& UIName, EUICanvas canvas) const;

    std::string respath = "Prefabs/UI/";
    std::string _currentView_Name;
    std::map<std::string, rt::Ref<rt::GameObject>> _mViewDic;
    std::map<std::string, std::unique_ptr<UIBase>> _openedView;
    std::vector<std::string> _showingView;
    rt::Ref<rt::GameObject> _bottomUITransform, _midUITransform, _topUITransform;
    rt::Ref<rt::GameObject> _uiCamera;
    std::unique_ptr<UIManager_GetUIClass> _getUIClass;
    // Each show of a name counts here, so a close completion can tell the screen was shown again.
    std::map<std::string, std::uint64_t> _showCount;
    std::vector<std::unique_ptr<UIBase>> _retired;
};
