#include "ui/UIManager.h"

#include <algorithm>

#include "framework/MessageCenter.h"
#include "framework/Scheduler.h"
#include "resources/ResourceManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Graphic.h"

namespace {

constexpr const char* kTag = "UIManager";

// Drawing order of the screen canvases when the scene gives them no canvas of their own
// (the board's canvas sits below them, at -10).
constexpr int kCanvasOrder[] = {0, 10, 20};

rt::GameObject* FindCanvas(rt::GameObject* root, const char* name, int order) {
    rt::GameObject* canvas = root != nullptr ? root->FindChild(name) : nullptr;
    if (canvas == nullptr) {
        rt::Log::Error(kTag,
                       std::string("/UIRoot/") + name + " is missing; screens of that canvas cannot show");
        return nullptr;
    }
    if (canvas->GetComponent<rt::Canvas>() == nullptr)
        canvas->AddComponent<rt::Canvas>()->sortingOrder = order;
    return canvas;
}

std::shared_ptr<const Prefab> LoadTemplate(const std::string& path, const std::string& name) {
    if (ResourceManager* resources = ResourceManager::Instance()) return resources->LoadUI(name);
    // No "Main" to carry the resource manager (a bare scene): read the template directly.
    auto loaded = rt::Template::Load(path + name);
    if (!loaded) {
        rt::Log::Error(kTag, loaded.error().ToString());
        return nullptr;
    }
    return loaded.value();
}

// A fresh view fills its canvas, draws as a canvas of its own and starts hidden.
void PrepareView(rt::GameObject* view) {
    if (view->GetComponent<rt::Canvas>() == nullptr) view->AddComponent<rt::Canvas>();
    rt::RectTransform* t = view->transform();
    t->localScale = {1, 1, 1};
    t->localRotation = 0;
    t->localZ = 0;
    t->anchorMin = {0, 0};
    t->anchorMax = {1, 1};
    t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = {0, 0};
    t->sizeDelta = {0, 0};
}

}  // namespace

void UIManager::Initialize() {
    // 1. Forget the screens of an earlier start: off the hub first, then destroyed.
    for (const std::string& name : _showingView)
        if (auto it = _openedView.find(name); it != _openedView.end())
            MessageCenter::Instance().RemoveObserver(it->second.get());
    for (auto& [name, view] : _mViewDic)
        if (rt::GameObject* v = view.Get()) rt::Destroy(v);
    _mViewDic.clear();
    for (auto& [name, controller] : _openedView) _retired.push_back(std::move(controller));
    _openedView.clear();
    _showingView.clear();
    _currentView_Name.clear();
    _showCount.clear();
    FreeRetired();

    // 2. The screen root, its canvases and the camera.
    rt::GameObject* root = rt::GameObject::Find("/UIRoot");
    if (root == nullptr) rt::Log::Error(kTag, "/UIRoot is missing; no screen can show");
    _bottomUITransform = FindCanvas(root, "BottomCanvas", kCanvasOrder[0]);
    _midUITransform = FindCanvas(root, "MiddleCanvas", kCanvasOrder[1]);
    _topUITransform = FindCanvas(root, "TopCanvas", kCanvasOrder[2]);
    _uiCamera = root != nullptr ? root->FindChild("UICamera") : nullptr;
    if (root != nullptr && !_uiCamera) rt::Log::Warning(kTag, "/UIRoot/UICamera is missing");

    // 3. The touch receiver of the screens: the scene's event system, made when there is none.
    if (rt::Scene* scene = rt::Scene::Current()) rt::EventSystem::Ensure(*scene);

    // 4. The controller factory.
    _getUIClass = std::make_unique<UIManager_GetUIClass>();
}

void UIManager::ShowGameUI(const std::string& UIName, const UIArgs& args) {
    if (!_getUIClass) _getUIClass = std::make_unique<UIManager_GetUIClass>();
    // 1. What exists of the screen.
    rt::GameObject* view = View(UIName);
    UIBase* controller = GetUI(UIName);
    // 2. Both: show them as they are.
    if (view != nullptr && controller != nullptr) {
        ShowView(UIName, view, controller, false, args);
        return;
    }
    // 3. A view without its controller: a new controller for the loaded view.
    if (view != nullptr) {
        controller = GetGameUI(UIName);
        if (controller == nullptr) return;
        RemoveFromShowing(UIName);
        ShowView(UIName, view, controller, true, args);
        return;
    }
    // 4. A controller without its view (a template that failed, or a view destroyed behind the
    // manager's back): start over. A controller still on the hub is taken off it first.
    if (controller != nullptr) {
        rt::Log::Warning(kTag, "The conflict in viewDic&uiDic.Skip...");
        if (IsTheUIShowing(UIName)) MessageCenter::Instance().RemoveObserver(controller);
        controller->DestoryUI();
        ForgetController(UIName);
    }
    // 5. Neither: controller, then view.
    RemoveFromShowing(UIName);
    controller = GetGameUI(UIName);
    if (controller == nullptr) return;
    LoadView(UIName, controller, args);
}

UIBase* UIManager::GetGameUI(const std::string& UIName) {
    std::unique_ptr<UIBase> made = _getUIClass->GetUIClass(UIName);
    if (!made) {
        rt::Log::Error(kTag, "The name of the UIClass [ " + UIName + " ] is not exist");
        return nullptr;
    }
    UIBase* controller = made.get();
    _openedView[UIName] = std::move(made);
    return controller;
}

void UIManager::LoadView(const std::string& UIName, UIBase* controller, const UIArgs& args) {
    std::shared_ptr<const Prefab> prefab = LoadTemplate(respath, UIName);
    if (!prefab) {
        rt::Log::Error(kTag, "The Game view/ui [ " + UIName + " ] is not exist");
        return;
    }
    rt::GameObject* canvas = CanvasObject(controller->GetUICanvas());
    if (canvas == nullptr) {
        rt::Log::Error(kTag, "screen " + UIName + ": its canvas is missing");
        return;
    }
    std::unique_ptr<rt::GameObject> tree = prefab->Build();
    if (!tree) {
        rt::Log::Error(kTag, "The Game view/ui [ " + UIName + " ] is not exist");
        return;
    }
    // Hidden before it joins the scene, so nothing in it starts until the screen shows.
    tree->SetActive(false);
    tree->SetName(UIName);
    tree->SetLayer(canvas->layer());
    PrepareView(tree.get());
    rt::GameObject* view = canvas->AddChild(std::move(tree));
    if (!View(UIName)) _mViewDic[UIName] = view;
    ShowView(UIName, view, controller, true, args);
}

void UIManager::ShowView(const std::string& UIName, rt::GameObject* view, UIBase* controller, bool isNew,
                         const UIArgs& args) {
    // 1. To the front of its canvas; the current screen.
    view->transform()->SetAsLastSibling();
    _currentView_Name = UIName;
    // 2. Shown twice: only brought to the front.
    if (IsTheUIShowing(UIName)) return;
    // 3. Active, listed, initialized once per view, shown, and on the hub.
    view->SetActive(true);
    _showingView.push_back(UIName);
    ++_showCount[UIName];
    if (isNew) controller->InitializeUI(view->transform());
    controller->ShowUI(args);
    // OnShow may have closed the screen again; only a showing screen listens.
    if (IsTheUIShowing(UIName)) MessageCenter::Instance().RegisterObserver(controller);
}

void UIManager::CloseGameUI(const std::string& UIName, std::function<void()> callback) {
    // 1. Not showing: nothing, not even the callback.
    if (!IsTheUIShowing(UIName)) return;
    // 2. Off the hub and the list, then the screen's own close.
    UIBase* controller = GetUI(UIName);
    if (controller != nullptr) MessageCenter::Instance().RemoveObserver(controller);
    RemoveFromShowing(UIName);
    const std::uint64_t shownAt = _showCount[UIName];
    // 3. The completion: a screen shown again in the meantime stays as it is.
    auto complete = [this, UIName, shownAt, callback = std::move(callback)] {
        auto count = _showCount.find(UIName);
        if (count == _showCount.end() || count->second != shownAt || IsTheUIShowing(UIName)) return;
        if (rt::GameObject* view = View(UIName)) view->SetActive(false);
        if (callback) callback();
    };
    if (controller != nullptr) {
        controller->CloseUI(std::move(complete));
    } else {
        complete();
    }
}

bool UIManager::IsTheUIShowing(const std::string& UIName) const {
    return std::find(_showingView.begin(), _showingView.end(), UIName) != _showingView.end();
}

bool UIManager::IsUIOpened(const std::string& UIName) const {
    return GetUI(UIName) != nullptr && View(UIName) != nullptr;
}

void UIManager::CloseAllGameUI() {
    const std::vector<std::string> showing = _showingView;
    for (const std::string& name : showing) CloseGameUI(name);
}

void UIManager::CloseAllGameUIInCanvas(EUICanvas canvas) {
    const std::vector<std::string> showing = _showingView;
    for (const std::string& name : showing)
        if (IsUnderCanvas(name, canvas)) CloseGameUI(name);
}

void UIManager::DestoryGameUI(const std::string& UIName) {
    if (View(UIName) == nullptr) {
        rt::Log::Warning(kTag, "DestoryGameUI: " + UIName + " is not in _mViewDic");
        return;
    }
    CloseGameUI(UIName, [this, UIName] {
        if (UIBase* controller = GetUI(UIName)) {
            controller->DestoryUI();
            ForgetController(UIName);
        }
        rt::GameObject* view = View(UIName);
        _mViewDic.erase(UIName);
        if (view != nullptr) rt::Destroy(view);
    });
}

void UIManager::DestroyAllGameUI() {
    std::vector<std::string> loaded;
    for (const auto& [name, view] : _mViewDic) loaded.push_back(name);
    for (const std::string& name : loaded) DestoryGameUI(name);
}

void UIManager::DestroyAllGameUIInCanvas(EUICanvas canvas) {
    std::vector<std::string> loaded;
    for (const auto& [name, view] : _mViewDic)
        if (IsUnderCanvas(name, canvas)) loaded.push_back(name);
    for (const std::string& name : loaded) DestoryGameUI(name);
}

void UIManager::DestoryCommonUI() {
    for (const char* name : {"GameUI", "RuleUI", "ModelAIUI", "SmallLevelUI", "RecordUI"}) {
        rt::GameObject* view = View(name);
        if (view == nullptr) continue;
        // Destroyed without a close: a showing one leaves the hub and the list too, so nothing
        // keeps reaching a forgotten controller.
        if (UIBase* controller = GetUI(name)) {
            if (IsTheUIShowing(name)) MessageCenter::Instance().RemoveObserver(controller);
            controller->DestoryUI();
            ForgetController(name);
        }
        RemoveFromShowing(name);
        _mViewDic.erase(name);
        rt::DestroyImmediate(view);
    }
}

UIBase* UIManager::GetUI(const std::string& UIName) const {
    auto it = _openedView.find(UIName);
    return it != _openedView.end() ? it->second.get() : nullptr;
}

rt::GameObject* UIManager::View(const std::string& UIName) const {
    auto it = _mViewDic.find(UIName);
    return it != _mViewDic.end() ? it->second.Get() : nullptr;
}

rt::GameObject* UIManager::CanvasObject(EUICanvas canvas) const {
    switch (canvas) {
        case EUICanvas::Bottom:
            return _bottomUITransform.Get();
        case EUICanvas::Middle:
            return _midUITransform.Get();
        case EUICanvas::Top:
            return _topUITransform.Get();
    }
    return nullptr;
}

void UIManager::ForgetController(const std::string& UIName) {
    auto it = _openedView.find(UIName);
    if (it == _openedView.end()) return;
    // The controller may be the caller (a button of the screen destroying it): keep it alive
    // until the scheduler's next tick.
    if (_retired.empty()) Scheduler::Instance().AddFrame(1, false, {this, &UIManager::FreeRetired});
    _retired.push_back(std::move(it->second));
    _openedView.erase(it);
}

void UIManager::FreeRetired() {
    _retired.clear();
}

void UIManager::RemoveFromShowing(const std::string& UIName) {
    std::erase(_showingView, UIName);
}

bool UIManager::IsUnderCanvas(const std::string& UIName, EUICanvas canvas) const {
    rt::GameObject* view = View(UIName);
    rt::GameObject* parent = CanvasObject(canvas);
    return view != nullptr && parent != nullptr && view->parent() == parent;
}
