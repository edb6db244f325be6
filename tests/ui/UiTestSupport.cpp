/*
 * Builds a fresh scene for each test and takes it down again, resetting the managers and other
 * global state that outlive a test. Time is virtual and moves only when Frame ticks the clock, so
 * tests decide exactly when timers and tweens end. Probe registers a factory for recording
 * screens, Frame and Wait advance the game, and Tap hands a press and release to the event system.
 */
#include "tests/ui/UiTestSupport.h"

#include "data/ConfigManager.h"
#include "data/DataComponents.h"
#include "data/Localization.h"
#include "framework/MessageCenter.h"
#include "framework/MessageID.h"
#include "framework/Scheduler.h"
#include "resources/ResourceManager.h"
#include "resources/SoundManager.h"
#include "runtime/core/Assets.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Input.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/Screen.h"
#include "runtime/render/Font.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/SceneRenderer.h"
#include "runtime/ui/UiComponents.h"
#include "ui/UIManager.h"
#include "ui/UIManager_GetUIClass.h"
#include "ui/UiSetup.h"

namespace uitest {

namespace {
rt::GameObject* Stretched(const char* name, rt::GameObject* parent) {
    rt::GameObject* o = rt::GameObject::Create(name, parent);
    o->transform()->anchorMin = {0, 0};
    o->transform()->anchorMax = {1, 1};
    o->transform()->sizeDelta = {0, 0};
    return o;
}
}  // namespace

void ProbeUI::DoCloseAnimation(std::function<void()> callback) {
    if (log_->holdClose) {
        // The manager's completion is parked here, and the close stays unfinished until a test
        // calls it.
        log_->pendingClose.push_back(std::move(callback));
    } else {
        UIBase::DoCloseAnimation(std::move(callback));
    }
}

void ProbeUI::OnInitialize(rt::RectTransform* uiRoot) {
    ++log_->initialized;
    root = uiRoot;
}

void ProbeUI::OnShow(const UIArgs& paras) {
    ++log_->shown;
    log_->args.push_back(paras);
}

std::optional<std::vector<std::uint32_t>> ProbeUI::NotificationRegister() {
    return std::vector<std::uint32_t>{MessageID::UI_TEST_CHANGE_NAME};
}

void ProbeUI::NotificationHandle(std::uint32_t msgID, const MessageContent&) {
    log_->received.push_back(msgID);
}

void UiFixture::SetUp() {
    // Log lines go to the capture for the tests to search; TearDown turns stderr back on.
    rt::Log::SetStderr(false);
    log_ = std::make_unique<rt::LogCapture>();
    rt::RegisterUiComponents();
    RegisterResourceComponents();
    RegisterDataComponents();
    RegisterUIComponentTypes();
    rt::Assets::SetRoots({UI_TEST_ASSETS, GOMOKU_BUILD_ASSETS, GOMOKU_SOURCE_ASSETS});
    // Drops whatever an earlier test has loaded.
    rt::SpriteLibrary::Instance().ClearCache();
    rt::FontLibrary::Instance().ClearCache();
    rt::Clock::Main().SetMode(rt::Clock::Mode::Virtual);
    rt::TweenManager::Main().KillAll();
    rt::Input::Reset();
    rt::Prefs::DeleteAll();
    rt::Screen::SetPixelSize(1080, 1920);
    audio_ = &rt::Audio::UseSilent();
    audio_->Clear();
    // Reads language_ on every call, so SetLanguage works later too. It captures this fixture, so
    // TearDown has to replace it.
    Localization::SetDeviceLanguageSource([this] { return language_; });
    // A failure here ends SetUp and skips the test body, but TearDown still runs.
    ASSERT_TRUE(ConfigManager::Instance().LoadConfig(GameType::Gomoku))
        << ConfigManager::Instance().LoadError();

    // Made current before any object is created, so that the objects below land in this scene.
    scoped_ = std::make_unique<rt::ScopedScene>(scene_);
    rt::GameObject::Create("Main");
    rt::GameObject* root = Stretched("UIRoot", nullptr);
    // Created from bottom to top, as later siblings draw over earlier ones.
    for (const char* canvas : {"BottomCanvas", "MiddleCanvas", "TopCanvas", "UICamera"})
        Stretched(canvas, root);
    events_ = rt::GameObject::Create("EventSystem")->AddComponent<rt::EventSystem>();
    events_->SetEnabled(false);                      // the tests hand the pointer over themselves
    renderer_ = std::make_unique<rt::UiRenderer>();  // draws screenshots
    measure_ = std::make_unique<rt::SceneRenderer>(renderer_->device());

    MessageCenter::Instance().Initialize();
    SoundManager::Instance()->Initialize();
    UIManager::Instance().Initialize();
    Frame();
}

void UiFixture::TearDown() {
    // The factories hold raw pointers into logs_, which dies with the fixture.
    for (const std::string& name : probes_) UIManager_GetUIClass::Unregister(name);
    UIManager::Instance().Initialize();  // forgets this scene's screens
    MessageCenter::Instance().Initialize();
    rt::TweenManager::Main().KillAll();
    // Goes before renderer_, whose device it was built on.
    measure_.reset();
    renderer_.reset();
    scoped_.reset();
    Localization::SetDeviceLanguageSource({});
    log_.reset();
    rt::Log::SetStderr(true);
}

ProbeLog& UiFixture::Probe(const std::string& name, EUICanvas canvas) {
    // Each log has its own allocation, so references handed out earlier stay valid when the vector
    // grows.
    logs_.push_back(std::make_unique<ProbeLog>());
    ProbeLog* log = logs_.back().get();
    // The factory may run again after a destroy; every controller it makes shares this log.
    UIManager_GetUIClass::Register(
        name, [log, canvas] { return std::unique_ptr<UIBase>(new ProbeUI(log, canvas)); });
    probes_.push_back(name);
    return *log;
}

void UiFixture::SetLanguage(const std::string& tag) {
    language_ = tag;
}

void UiFixture::Frame() {
    // The clock moves first, so all later steps of the frame see the same time.
    rt::Clock::Main().Tick();
    scene_.RunStart();
    scene_.RunFixedUpdate();
    Scheduler::Instance().Update();
    scene_.RunUpdate();
    rt::TweenManager::Main().Update();
    scene_.RunLateUpdate();
    // Layout follows all updates and tweens, so rectangles are current when a test taps after a
    // frame.
    rt::SceneRenderer::RunLayout(scene_);
    scene_.EndFrame();
}

void UiFixture::Wait(double seconds) {
    // The small slack absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0 and
    // would otherwise cost an extra frame.
    const double until = rt::Time::time() + seconds - 1e-9;
    while (rt::Time::time() < until) Frame();
}

void UiFixture::Tap(rt::GameObject* object) {
    // Leaves only this helper; the test is marked failed but carries on.
    ASSERT_NE(object, nullptr);
    TapAt(object->transform()->GetWorldRect().Center());
}

void UiFixture::TapAt(rt::Vec2 point) {
    // Press and release share one point with no frame between them, so the click is complete when
    // this returns.
    events_->Process({point, true, true});
    events_->Process({point, false, true});
}

std::string UiFixture::Screenshot(const std::string& name) {
    const std::string file = std::string(UI_TEST_OUTPUT) + "/" + name + ".png";
    EXPECT_TRUE(renderer_->Screenshot(scene_, file)) << file;
    return file;
}

}  // namespace uitest
