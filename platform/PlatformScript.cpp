/*
 * Adds script commands that trigger adverts through GameADManager and check what came of them.
 * play-award-video subscribes a recorder to the manager's reward and failure events, and the
 * recorder counts them by scene name in two maps. The expect commands then wait for a count to
 * reach a given number. Counts last for the whole process and are not reset, so an expected number
 * covers every earlier play of that scene as well.
 */
#include "platform/PlatformScript.h"

#include <map>
#include <string>

#include "platform/GameADManager.h"
#include "runtime/automation/ScriptDriver.h"

namespace {

// Rewards and failures seen by the script's own subscriber, by scene name.
std::map<std::string, int>& Rewards() {
    // A function-local static is built on first use and outlives each command, so the recorder and
    // the later expect commands share one map.
    static std::map<std::string, int> seen;
    return seen;
}
std::map<std::string, int>& Failures() {
    static std::map<std::string, int> seen;
    return seen;
}

// Subscribes the script's recorder once per advertising manager (as a screen does when built).
void Subscribe(GameADManager& ads) {
    // Only the address matters: it identifies this subscriber, and being static it is the same on
    // each call.
    static const int kKey = 0;
    // Removing before adding keeps one subscription however often the command runs; otherwise one
    // reward could be counted twice.
    ads.eventAwardVideoCallBack.Remove(&kKey);
    ads.eventAwardVideoCallBack.Add(&kKey, [](const std::string& scene) { ++Rewards()[scene]; });
    // This event belongs to the class, the reward event to one manager. A new manager needs the
    // reward subscription anew, while this one may still be in place from before.
    GameADManager::eventAwardVideoFailed.Remove(&kKey);
    GameADManager::eventAwardVideoFailed.Add(&kKey, [](const std::string& scene) { ++Failures()[scene]; });
}

// Takes the accessor function and not a count, so that both lambdas read the map at the moment
// they run.
rt::CommandResult ExpectCount(const rt::ScriptLine& line, std::map<std::string, int>& (*seen)(),
                              const char* what) {
    if (line.args.size() != 2)
        return rt::CommandResult::Fail(std::string("usage: ") + line.command + " SCENE COUNT");
    const std::string scene = line.args[0];
    int want = 0;
    try {
        // stoi throws on text that does not start with a number and on one too large for int; both
        // end as a failed command.
        want = std::stoi(line.args[1]);
    } catch (...) {
        return rt::CommandResult::Fail("bad count '" + line.args[1] + "'");
    }
    // The match is exact: once 2 rewards are recorded, waiting for 1 cannot succeed. A scene not
    // seen yet reads as 0, so a COUNT of 0 holds at once.
    return rt::CommandResult::WaitUntil([seen, scene, want] { return seen()[scene] == want; }, 2,
                                        [seen, scene, what] {
                                            return std::to_string(seen()[scene]) + " " + what + " for \"" +
                                                   scene + "\"";
                                        });
}

}  // namespace

void RegisterPlatformScriptCommands() {
    rt::ScriptCommands::Register("play-award-video", [](const rt::ScriptLine& line) {
        if (line.args.size() != 1) return rt::CommandResult::Fail("usage: play-award-video SCENE");
        GameADManager* ads = GameADManager::instance();
        if (!ads) return rt::CommandResult::Fail("no advertising manager: the scene has no \"Main\"");
        // Subscribed before playing, so an outcome reported during the call is counted too.
        Subscribe(*ads);
        ads->PlayAwardVideo(line.args[0]);
        return rt::CommandResult::Ok(1);
    });
    rt::ScriptCommands::Register(
        "expect-award", [](const rt::ScriptLine& line) { return ExpectCount(line, &Rewards, "rewards"); });
    rt::ScriptCommands::Register("expect-award-failed", [](const rt::ScriptLine& line) {
        return ExpectCount(line, &Failures, "failures");
    });
    rt::ScriptCommands::Register("interstitial-video", [](const rt::ScriptLine& line) {
        static const std::map<std::string, InterstitialVideoAdType> kTypes{
            {"successVideo", InterstitialVideoAdType::successVideo},
            {"failedVideo", InterstitialVideoAdType::failedVideo},
            {"reStartBtnVideo", InterstitialVideoAdType::reStartBtnVideo}};
        // A wrong number of arguments and an unknown name both end at end(), so one usage message
        // serves both.
        auto it = line.args.size() == 1 ? kTypes.find(line.args[0]) : kTypes.end();
        if (it == kTypes.end())
            return rt::CommandResult::Fail(
                "usage: interstitial-video successVideo|failedVideo|reStartBtnVideo");
        GameADManager* ads = GameADManager::instance();
        if (!ads) return rt::CommandResult::Fail("no advertising manager: the scene has no \"Main\"");
        ads->ShowInterstitialVideoAd(it->second);
        return rt::CommandResult::Ok(1);
    });
    // Arguments are ignored; the banner call has fixed values.
    rt::ScriptCommands::Register("banner-start", [](const rt::ScriptLine&) {
        GameADManager* ads = GameADManager::instance();
        if (!ads) return rt::CommandResult::Fail("no advertising manager: the scene has no \"Main\"");
        ads->ShowBannerAd("main", true);
        return rt::CommandResult::Ok(1);
    });
}
