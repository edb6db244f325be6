/*
 * Turns each operation of the game on the publisher SDK into one host call by method name, with
 * text arguments and a text answer, and routes the SDK's messages back into the game. Outgoing
 * calls go through Call, which looks up the host first and gives an empty answer without one;
 * CallBool and the parsers turn that answer into a value. Incoming messages enter at OnMessage,
 * which picks a handler from a table. Store visits and nickname checks span both directions: the
 * outgoing half leaves a flag or an action in the component, and the matching message consumes it.
 */
#include "platform/InlandSdkTools.h"

#include <charconv>
#include <cstdlib>
#include <utility>

#include "game/GameLogic.h"
#include "platform/GameADManager.h"
#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/Serialization.h"

namespace {

constexpr const char* kTag = "InlandSdk";

// Host values travel as text: booleans as "true"/"false", numbers in decimal.
std::string Text(bool value) {
    return value ? "true" : "false";
}
// The two overloads take bool and 32-bit integers only. A 64-bit argument would be ambiguous
// between them, so a wider number needs an overload of its own.
std::string Text(std::int32_t value) {
    return std::to_string(value);
}

// Only these three spellings count as true. Anything else, "TRUE" and the empty answer of a
// missing host included, is false.
bool ParseBool(std::string_view text) {
    return text == "true" || text == "1" || text == "True";
}

// The whole text must be one number that fits T, otherwise the result is 0. "12" gives 12, while
// "12a", " 12", "+12" and the empty text give 0. "3000000000" is 0 as a 32-bit value, because it
// overflows, but is read in full as a 64-bit one.
template <class T>
T ParseInteger(std::string_view text) {
    T value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

// Follows the same whole-text rule as ParseInteger, so "1.5x" gives 0, but strtod is laxer at the
// front: it skips leading blanks and accepts a plus sign. It also takes the decimal sign from the
// C locale in force.
double ParseReal(const std::string& text) {
    if (text.empty()) return 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() ? value : 0;
}

// "{0}_x_{1}_{2}" with the game type and two numbers, as the event names are built.
std::string GameTypeText() {
    // Without a GameLogic the names are built as for Gomoku, so an event can be sent before any
    // game exists.
    GameLogic* logic = GameLogic::Instance();
    return std::string(GameTypeName(logic ? logic->GetGameType() : GameType::Gomoku));
}

}  // namespace

// --- Instance and start-up ------------------------------------------------------------------------

InlandSdkTools* InlandSdkTools::instance() {
    if (InlandSdkTools* current = m_Instance.Get()) return current;
    rt::Scene* scene = rt::Scene::Current();
    if (scene == nullptr) return nullptr;
    InlandSdkTools* found = nullptr;
    // The walk visits every object, as the callback has no way to stop it; the null test keeps the
    // first component met.
    scene->ForEachObject([&found](rt::GameObject& object) {
        if (found == nullptr) found = object.GetComponent<InlandSdkTools>();
    });
    if (found != nullptr) {
        m_Instance = found;
        return found;
    }
    rt::GameObject* main = rt::GameObject::Find("Main");
    rt::GameObject* holder = rt::GameObject::Create(kObjectName, main);
    if (main == nullptr) holder->DontDestroyOnLoad();
    found = holder->AddComponent<InlandSdkTools>();  // Awake records it and runs Initialize
    m_Instance = found;
    return found;
}

void InlandSdkTools::Awake() {
    // The first component to wake stays the recorded one. Initialize runs for a later one too, so
    // the host would be told again.
    if (m_Instance.Get() == nullptr) m_Instance = this;
    Initialize();
}

void InlandSdkTools::OnDestroy() {
    // Only the recorded component clears the record; destroying another one must not unhook the
    // instance in use.
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

void InlandSdkTools::Initialize() {
    IniAnroid();
    Call("Initialize");
}

void InlandSdkTools::IniAnroid() {
    // The handle is kept for the component's life; only a host replaced under it (tests swap
    // hosts between cases) is read again, so a call never reaches a host that is gone.
    rt::IHost* current = rt::Host::Get();
    if (jo == nullptr || jo != current) jo = current;
}

// The single way out to the host. Without a host the answer is empty text, which the helpers above
// read as false or 0, so callers need no check of their own but cannot tell "no host" from a real
// false or 0.
std::string InlandSdkTools::Call(const char* method, rt::HostArgs args) {
    IniAnroid();
    if (jo == nullptr) {
        rt::Log::Debug(kTag, std::string("no host for ") + method);
        return {};
    }
    return jo->Call(method, args);
}

bool InlandSdkTools::CallBool(const char* method, rt::HostArgs args) {
    return ParseBool(Call(method, std::move(args)));
}

// --- Account, policy and SDK ----------------------------------------------------------------------

bool InlandSdkTools::isSupportBindAccount() {
    return CallBool("isSupportBindAccount");
}
void InlandSdkTools::BindAccount() {
    Call("BindAccount");
}
void InlandSdkTools::login() {
    Call("login");
}
// The host sees only the quoted name, and it can differ from the C++ one: GetChannelName calls
// "getChannelName", GameFourum calls "GameForum" and HideBannerAd calls "closeBannerAD". Renaming
// a method here must leave its string alone.
std::string InlandSdkTools::GetChannelName() {
    return Call("getChannelName");
}
void InlandSdkTools::ShowPrivacyPolicy() {
    Call("showPrivacyPolicy");
}
bool InlandSdkTools::isAgreePolicy() {
    return CallBool("isAgreePolicy");
}
void InlandSdkTools::setIsCustomPolicy(bool isCustomPolicy) {
    Call("setIsCustomPolicy", {Text(isCustomPolicy)});
}
void InlandSdkTools::setAgreePolicy(bool isAgree) {
    Call("setAgreePolicy", {Text(isAgree)});
}
void InlandSdkTools::showUserProtocolDetail() {
    Call("showUserProtocolDetail");
}
void InlandSdkTools::showPrivacyPolicyDetail() {
    Call("showPrivacyPolicyDetail");
}
std::string InlandSdkTools::getUserProtocolUrl() {
    return Call("getUserProtocolUrl");
}
std::string InlandSdkTools::getPrivacyPolicyUrl() {
    return Call("getPrivacyPolicyUrl");
}
bool InlandSdkTools::isRealNameCertification() {
    return CallBool("isRealNameCertification");
}
void InlandSdkTools::realNameCertification() {
    Call("realNameCertification");
}
// 0 stands for an unknown age as well: no host, an empty answer and an unreadable one all end
// there.
std::int32_t InlandSdkTools::getAge() {
    return ParseInteger<std::int32_t>(Call("getAge"));
}
bool InlandSdkTools::isSupportGameLaunchPrivilege() {
    return CallBool("isSupportGameLaunchPrivilege");
}
void InlandSdkTools::addGameCenterLaunchListener() {
    Call("addGameCenterLaunchListener");
}
void InlandSdkTools::launchGameCenter() {
    Call("launchGameCenter");
}
void InlandSdkTools::showUserCenter() {
    Call("showUserCenter");
}
std::string InlandSdkTools::getTolvarSdkVersionName() {
    return Call("getTolvarSdkVersionName");
}
bool InlandSdkTools::isTestEnv() {
    return CallBool("isTestEnv");
}
void InlandSdkTools::ExitSDK() {
    Call("exit");
}

// --- Analytics ------------------------------------------------------------------------------------

void InlandSdkTools::CustomEvent(const std::string& eventid) {
    rt::Log::Info(kTag, "打点信息：" + eventid);
    Call("CustomEvent", {eventid});
}
void InlandSdkTools::CustomEventMap(const std::string& eventid, const std::string& key,
                                    const std::string& val) {
    Call("CustomEventMap", {eventid, key, val});
}
void InlandSdkTools::CustomEventMapString(const std::string& eventid, const std::string& val_str) {
    Call("CustomEventMapString", {eventid, val_str});
}
void InlandSdkTools::CustomEventObject(const std::string& eventid, const std::string& val_str,
                                       const std::string& val_int, const std::string& val_long,
                                       const std::string& val_float, const std::string& val_double,
                                       const std::string& val_short) {
    // All seven texts go out each time, unused ones as empty text, because the arguments are told
    // apart only by their position.
    Call("CustomEventObject", {eventid, val_str, val_int, val_long, val_float, val_double, val_short});
}

void InlandSdkTools::CustomEventOnce(const std::string& name) {
    // The event name doubles as the preference key, so changing how a name is built makes its
    // event count as unsent and go out again. The flag is written before the send: it records the
    // attempt, not an answer from the host.
    if (rt::Prefs::GetInt(name, 0) != 0) return;
    rt::Prefs::SetInt(name, 1);
    CustomEvent(name);
}

// For ids 2 and 7 in Gomoku, n is the type name followed by "_level_2_7". The same text goes to
// the host's level tracking and, as a value, to the "Level" event.
void InlandSdkTools::LevelStart(std::int32_t bigID, std::int32_t smallID) {
    const std::string n = GameTypeText() + "_level_" + Text(bigID) + "_" + Text(smallID);
    Call("startLevel", {n, "level"});
    CustomEventMap("Level", "LevelStart", n);
}
// The host's level call gets the "_level_" id that LevelStart sent, so start and end name the same
// level; the custom event has "_levelfail_" in its place.
void InlandSdkTools::LevelFail(std::int32_t bigID, std::int32_t smallID) {
    const std::string type = GameTypeText();
    const std::string ids = Text(bigID) + "_" + Text(smallID);
    Call("failLevel", {type + "_level_" + ids});
    CustomEvent(type + "_levelfail_" + ids);
}
// Finishing the same level twice sends the "_levelfinash_" event twice but the
// "_levelFinashMember_" event once. The spelling is part of the event names, and for the second
// also of the stored preference key, so it has to stay.
void InlandSdkTools::LevelFinish(std::int32_t bigID, std::int32_t smallID) {
    const std::string type = GameTypeText();
    const std::string ids = Text(bigID) + "_" + Text(smallID);
    Call("finishLevel", {type + "_level_" + ids});
    CustomEvent(type + "_levelfinash_" + ids);
    CustomEventOnce(type + "_levelFinashMember_" + ids);
}
// Unlike the other level events this one takes a finished id and passes it on unchanged; the
// caller builds the text.
void InlandSdkTools::LevelGiveUp(const std::string& lvid) {
    Call("giveUpLevel", {lvid});
}
void InlandSdkTools::OnUnlockLevel(const std::string& levelId) {
    Call("OnUnlockLevel", {levelId});
}
void InlandSdkTools::OnUnlockStage(const std::string& stage) {
    Call("OnUnlockStage", {stage});
}
void InlandSdkTools::SetPlayingGame(bool state) {
    Call("SetPlayingGame", {Text(state)});
}
void InlandSdkTools::OnRoundNum(std::int32_t num) {
    Call("OnRoundNum", {Text(num)});
}
void InlandSdkTools::OnPlayerLevel(std::int32_t level) {
    Call("OnPlayerLevel", {Text(level)});
}

void InlandSdkTools::GameModeStart(GameModel gameModel, std::int32_t aiLv) {
    const std::string t = GameTypeText();
    const std::string l = Text(aiLv);
    std::string once, every;
    // The once-only name includes the level except for Double, so an AI game at level 3 and one at
    // level 4 each send their own first-time event. There is no default case: a new mode needs its
    // own, or both names would still be empty at the sends below.
    switch (gameModel) {
        case GameModel::AI:
            once = t + "_modelAI_member_" + l, every = t + "_modelAI_" + l;
            break;
        case GameModel::Double:
            once = t + "_double_member", every = t + "_double";
            break;
        case GameModel::Challenge:
            once = t + "_challenge_member_" + l, every = t + "_challenge_" + l;
            break;
        case GameModel::Pvp:
            once = t + "_pvp_member_" + l, every = t + "_pvp_" + l;
            break;
        case GameModel::Level:
        case GameModel::Network:
            return;
    }
    CustomEventOnce(once);
    CustomEvent(every);
}

void InlandSdkTools::RewardBtnShow(const std::string& eventType) {
    Call("RewardBtnShow", {eventType});
}
void InlandSdkTools::RewardBtnClick(const std::string& eventType) {
    Call("RewardBtnClick", {eventType});
}

// --- Advertising ----------------------------------------------------------------------------------

bool InlandSdkTools::IncludeAD() {
    return CallBool("includeAD");
}
bool InlandSdkTools::ShowAdTip() {
    return CallBool("showADTip");
}
// With no host, each switch reads as off.
bool InlandSdkTools::ShowState(const std::string& key) {
    return CallBool("showState", {key});
}
bool InlandSdkTools::isReadyRewardVideo() {
    return CallBool("isReadyRewardVideo");
}
void InlandSdkTools::loadRewardVideo() {
    Call("loadRewardVideo");
}
void InlandSdkTools::ShowRewardVideoAD(const std::string& scene) {
    Call("showRewardVideoAD", {scene});
}
void InlandSdkTools::LoadAndShowRewardVideoAD(const std::string& scene) {
    Call("loadAndShowRewardVideoAD", {scene});
}
bool InlandSdkTools::isReadyInterstitial() {
    return CallBool("isReadyInterstitial");
}
void InlandSdkTools::loadInterstitial() {
    Call("loadInterstitial");
}
void InlandSdkTools::ShowInterstitial(const std::string& eventtype) {
    Call("showInterstitialAD", {eventtype});
}
void InlandSdkTools::LoadAndShowInterstitial(const std::string& eventtype) {
    Call("loadAndShowInterstitialAD", {eventtype});
}
bool InlandSdkTools::isReadyInterstitialVideoAd() {
    return CallBool("isReadyInterstitialVideoAd");
}
void InlandSdkTools::loadInterstitialVideoAd() {
    Call("loadInterstitialVideoAd");
}
void InlandSdkTools::ShowInterstitialVideoAd(const std::string& eventtype) {
    Call("showInterstitialVideoAd", {eventtype});
}
void InlandSdkTools::LoadAndShowInterstitialVideoAd(const std::string& eventtype) {
    Call("loadAndShowInterstitialVideoAd", {eventtype});
}
bool InlandSdkTools::isReadyNative() {
    return CallBool("isReadyNative");
}
void InlandSdkTools::loadNative() {
    Call("loadNative");
}
void InlandSdkTools::ShowNativeAd(const std::string& eventType, std::int32_t x, std::int32_t y,
                                  std::int32_t w, std::int32_t h) {
    // The rectangle travels as text in the order x, y, width, height after the event type; the
    // host can tell the numbers apart only by that order.
    Call("showNativeAd", {eventType, Text(x), Text(y), Text(w), Text(h)});
}
void InlandSdkTools::HideNativeAd() {
    Call("hideNativeAd");
}
void InlandSdkTools::ShowBannerAd(const std::string& eventtype, bool isbottom) {
    // The screen edge is chosen by the host method called, not by an argument.
    Call(isbottom ? "openBannerADBottom" : "openBannerADTop", {eventtype});
}
void InlandSdkTools::HideBannerAd() {
    Call("closeBannerAD");
}
void InlandSdkTools::showSplash(const std::string& eventtype) {
    Call("showSplash", {eventtype});
}

// --- Store page, sharing and contact ------------------------------------------------------------

void InlandSdkTools::GotoMarket() {
    IsGotoMarket = true;
    Call("gotoMarket");
}
void InlandSdkTools::GotoMarket(std::function<void()> successCallback) {
    // Replaces an action left from an earlier visit, and an empty function removes it. Action and
    // flag are both set before the host call, so a return message finds them ready however soon it
    // comes.
    RateSuccessCallback = std::move(successCallback);
    IsGotoMarket = true;
    Call("gotoMarket");
}
bool InlandSdkTools::ShowMarket() {
    return CallBool("showMarket");
}
void InlandSdkTools::LeisureGameSubject() {
    Call("LeisureGameSubject");
}
void InlandSdkTools::GameFourum() {
    Call("GameForum");
}
void InlandSdkTools::GameRecommend() {
    Call("GameRecommend");
}
void InlandSdkTools::Share(const std::string& sharecontent) {
    Call("share", {sharecontent});
}
void InlandSdkTools::CallPhone(const std::string& phonenumber) {
    Call("callPhone", {phonenumber});
}
bool InlandSdkTools::CopyContent(const std::string& content) {
    return CallBool("copyContent", {content});
}
bool InlandSdkTools::skipQQChat(const std::string& number) {
    return CallBool("skipQQChat", {number});
}
bool InlandSdkTools::joinQQGroup(const std::string& qqgroup) {
    Call("joinQQGroup", {qqgroup});
    return false;
}
void InlandSdkTools::skipWeiChat(const std::string& content) {
    Call("skipWeiChat", {content});
}
void InlandSdkTools::SensitiveWordsCheckNickName(const std::string& content,
                                                 std::function<void(const std::string&, bool)> func) {
    // Stored before the host is asked, so the entry is there when the answer comes. The text
    // itself is the key: the SDK's message must repeat it exactly, since AnswerNickNameCheck finds
    // the action by it.
    CheckNickNameDic.try_emplace(content, std::move(func));
    Call("sensitiveWordsCheckNickName", {content});
}

// --- Remote settings ------------------------------------------------------------------------------

std::string InlandSdkTools::GetConfigString(const std::string& key) {
    return Call("GetConfigString", {key});
}
std::int32_t InlandSdkTools::GetConfigInt(const std::string& key) {
    // A setting that is really 0, a missing one and one that is not a whole number within 32 bits
    // all come back as 0.
    return ParseInteger<std::int32_t>(Call("GetConfigInt", {key}));
}
std::int64_t InlandSdkTools::GetConfigLong(const std::string& key) {
    return ParseInteger<std::int64_t>(Call("GetConfigLong", {key}));
}
float InlandSdkTools::GetConfigFloat(const std::string& key) {
    // Read as a double and then narrowed, so the float holds the nearest value it can.
    return static_cast<float>(ParseReal(Call("GetConfigFloat", {key})));
}
double InlandSdkTools::GetConfigDouble(const std::string& key) {
    return ParseReal(Call("GetConfigDouble", {key}));
}
bool InlandSdkTools::GetConfigBoolean(const std::string& key) {
    return CallBool("GetConfigBoolean", {key});
}

// --- Time -----------------------------------------------------------------------------------------

std::int64_t InlandSdkTools::GetStandardTime() {
    // Milliseconds, so the answer fits dtVal2Bcd directly, whereas GetDateTime returns seconds.
    // Without a host it is 0, which reads as the start of 1970.
    return ParseInteger<std::int64_t>(Call("getStandardTime"));
}

SdkDateTime InlandSdkTools::NowTime() {
    const rt::Clock& clock = rt::Clock::Main();
    // UtcNow is in seconds and the offset in minutes, hence the factor 60. With UtcNow at 1000.5
    // and an offset of 480 minutes, local is 29800.5 and the result 29800500 milliseconds.
    const double local = clock.UtcNow() + 60.0 * clock.UtcOffsetMinutes();
    return SdkDateTime(std::chrono::milliseconds(static_cast<std::int64_t>(local * 1000.0)));
}

// 1999 milliseconds give 1 and -1500 give -1, where rounding down would give -2.
std::int64_t InlandSdkTools::GetDateTime(SdkDateTime dt) {
    // Duration casts cut toward zero, as the whole seconds are defined.
    return std::chrono::duration_cast<std::chrono::seconds>(dt.time_since_epoch()).count();
}

// No decimal coding takes place, whatever the name suggests. 90500 becomes 00:01:30.5 on
// 1970-01-01, and GetDateTime turns that back into 90.
SdkDateTime InlandSdkTools::dtVal2Bcd(std::int64_t dtVal) {
    return SdkDateTime(std::chrono::milliseconds(dtVal));
}

// --- Incoming messages ----------------------------------------------------------------------------

void InlandSdkTools::ShowAwardVideoCallBack(const std::string&) {
    // The message text is ignored; the manager credits the scene it noted at the request. Without
    // a manager, which needs the "Main" object, the reward message is dropped.
    if (GameADManager* ads = GameADManager::instance()) ads->ShowAwardVideoCallBack();
}

void InlandSdkTools::ShowAwardVideoFailedCallBack(const std::string&) {
    if (GameADManager* ads = GameADManager::instance()) ads->ShowAwardVideoFailedCallBack();
}

void InlandSdkTools::GotoMarketCallBack(const std::string&) {
    rt::Log::Info(kTag, "评价回调处理");
    // Only a return from a visit begun by GotoMarket counts. The first message closes the visit,
    // so a repeated one stops here and cannot run the action twice.
    if (!IsGotoMarket) return;
    IsGotoMarket = false;
    if (RateSuccessCallback) {
        // Cleared before it runs, so an action that starts a new visit keeps its own.
        std::function<void()> action = std::move(RateSuccessCallback);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly
        // before the action runs.
        RateSuccessCallback = nullptr;
        action();
    }
}

// Does nothing, but its row in the table makes OnMessage report the message as handled.
void InlandSdkTools::ShareCallBack(const std::string&) {}

void InlandSdkTools::sensitiveWordsCheckNickNameCallBackSuccess(const std::string& msg) {
    rt::Log::Info(kTag, "文字判断成功" + msg);
    AnswerNickNameCheck(msg, true);
}

void InlandSdkTools::sensitiveWordsCheckNickNameCallBackFailed(const std::string& msg) {
    rt::Log::Info(kTag, "文字判断失败" + msg);
    AnswerNickNameCheck(msg, false);
}

// `text` must not refer to a key inside CheckNickNameDic, because the entry is erased before the
// action receives the text.
void InlandSdkTools::AnswerNickNameCheck(const std::string& text, bool accepted) {
    // The action waiting for this text runs once; an answer nobody asked for is only logged.
    auto waiting = CheckNickNameDic.find(text);
    if (waiting == CheckNickNameDic.end()) return;
    std::function<void(const std::string&, bool)> action = std::move(waiting->second);
    // Erased before the action runs. If the action checks the same text again, try_emplace then
    // finds the place free and stores the new action, and no later erase can remove it.
    CheckNickNameDic.erase(waiting);
    if (action) action(text, accepted);
}

bool InlandSdkTools::OnMessage(std::string_view method, std::string_view text) {
    // One handler per message the SDK sends; anything else is logged by the scene and dropped.
    using Handler = void (InlandSdkTools::*)(const std::string&);
    struct Entry {
        std::string_view name;
        Handler handler;
    };
    // Names are compared exactly, letter case included. A new SDK message needs a handler with
    // this signature and a row here; a method without a row is never reached from the SDK.
    static constexpr Entry kHandlers[] = {
        {"ShowAwardVideoCallBack", &InlandSdkTools::ShowAwardVideoCallBack},
        {"ShowAwardVideoFailedCallBack", &InlandSdkTools::ShowAwardVideoFailedCallBack},
        {"GotoMarketCallBack", &InlandSdkTools::GotoMarketCallBack},
        {"ShareCallBack", &InlandSdkTools::ShareCallBack},
        {"sensitiveWordsCheckNickNameCallBackSuccess",
         &InlandSdkTools::sensitiveWordsCheckNickNameCallBackSuccess},
        {"sensitiveWordsCheckNickNameCallBackFailed",
         &InlandSdkTools::sensitiveWordsCheckNickNameCallBackFailed},
    };
    for (const Entry& e : kHandlers) {
        if (e.name == method) {
            (this->*e.handler)(std::string(text));
            // True means the name was known, not that something happened: a handler may still
            // ignore the message, as GotoMarketCallBack does when no visit is open.
            return true;
        }
    }
    return false;
}

void InlandSdkTools::Serialize(rt::Fields& fields) {
    // The waiting actions are not among the fields. If the flag is set but no action is stored,
    // the return message just clears the flag.
    fields("IsGotoMarket", IsGotoMarket);
}
