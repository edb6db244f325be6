/*
 * Turns a JSON settings file into a DesktopHostSettings, starting from the defaults and
 * overwriting only what the file gives correctly. Loading reads the text and hands it to the
 * parser, which walks the root object's keys: simple keys go through a table of readers, the maps
 * through ReadMap, and the banned words through a loop of their own. Nothing here stops on a bad
 * value; each fault is appended to `problems` as a line naming the file, and a usable settings
 * object is returned in every case.
 */
#include "runtime/host/DesktopHostSettings.h"

#include <functional>
#include <limits>

#include "runtime/core/Assets.h"
#include "runtime/core/Json.h"

namespace rt {
namespace {

// Reads one key into its setting, or reports why it could not.
using Reader = std::function<bool(const Json& value)>;

// Accepts only JSON true and false, not 0, 1 or "true". The returned reader keeps a reference to
// `out`, so it may be called only while that variable lives; a refusal leaves it untouched.
Reader Bool(bool& out) {
    return [&out](const Json& v) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    };
}

// A whole number that `Int` holds as written: JSON keeps large numbers as unsigned 64-bit, and a
// plain conversion would wrap them silently.
template <class Int>
bool FitsInteger(const Json& v) {
    // A number written with a fraction or exponent, such as 3.0, is stored as floating point and
    // refused here.
    if (!v.is_number_integer()) return false;
    // Must come before the signed read below. For a 32-bit Int, 4294967297 is compared as unsigned
    // and refused, where a plain conversion would give 1.
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
    const std::int64_t n = v.get<std::int64_t>();
    return n >= std::numeric_limits<Int>::min() && n <= std::numeric_limits<Int>::max();
}

template <class Int>
Reader Integer(Int& out) {
    return [&out](const Json& v) {
        if (!FitsInteger<Int>(v)) return false;
        out = v.get<Int>();
        return true;
    };
}

// Seconds of a simulated advertisement: at most an hour, so every countdown stays a small number.
constexpr double kMaxSeconds = 3600;

Reader Seconds(double& out) {
    return [&out](const Json& v) {
        if (!v.is_number()) return false;
        const double seconds = v.get<double>();
        // Written as a negated range test so that NaN, which fails every comparison, is refused as
        // well. Both ends are allowed, and 0 makes an advertisement that has run out as soon as it
        // opens.
        if (!(seconds >= 0 && seconds <= kMaxSeconds)) return false;
        out = seconds;
        return true;
    };
}

Reader String(std::string& out) {
    return [&out](const Json& v) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    };
}

// An object of values of one kind, merged over the defaults: listed keys replace theirs.
template <class T>
void ReadMap(const Json& object, const std::string& name, std::map<std::string, T>& out,
             const std::function<bool(const Json&)>& typeOk, const char* typeName, const std::string& file,
             std::vector<std::string>& problems) {
    // A value of the wrong shape leaves the whole map at its defaults.
    if (!object.is_object()) {
        problems.push_back(file + ": key \"" + name + "\" must be an object of " + typeName + " values");
        return;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        // A bad entry costs only itself. With the default a=1, the object {"b": 2, "c": "x"} read
        // as whole numbers leaves a=1 and b=2 and reports the key as "name.c", `name` being the
        // map's key.
        if (!typeOk(it.value())) {
            problems.push_back(file + ": key \"" + name + "." + it.key() + "\" must be " + typeName);
            continue;
        }
        out[it.key()] = it.value().template get<T>();
    }
}

}  // namespace

DesktopHostSettings ParseDesktopHostSettings(const std::string& text, const std::string& file,
                                             std::vector<std::string>& problems) {
    // Holds the defaults from the start, so the early returns below hand back a complete object.
    DesktopHostSettings s;
    auto parsed = ParseJson(text, file);
    if (!parsed) {
        problems.push_back(file + ": not JSON (" + parsed.error().ToString() + "); using the defaults");
        return s;
    }
    const Json& root = parsed.value();
    if (!root.is_object()) {
        problems.push_back(file + ": must hold one JSON object; using the defaults");
        return s;
    }
    // The readers refer straight into `s`, so a successful read needs no further copying. The text
    // beside each reader completes the "must be" message and has to match what that reader
    // accepts.
    const std::map<std::string, std::pair<Reader, const char*>> plain{
        {"channel", {String(s.channel), "a string"}},
        {"includeAD", {Bool(s.includeAD), "true or false"}},
        {"showADTip", {Bool(s.showADTip), "true or false"}},
        {"rewardVideoReady", {Bool(s.rewardVideoReady), "true or false"}},
        {"interstitialReady", {Bool(s.interstitialReady), "true or false"}},
        {"nativeReady", {Bool(s.nativeReady), "true or false"}},
        {"network", {Bool(s.network), "true or false"}},
        {"age", {Integer(s.age), "a whole number that fits 32 bits"}},
        {"policyAgreed", {Bool(s.policyAgreed), "true or false"}},
        {"realName", {Bool(s.realName), "true or false"}},
        {"testEnv", {Bool(s.testEnv), "true or false"}},
        {"sdkVersion", {String(s.sdkVersion), "a string"}},
        {"userProtocolUrl", {String(s.userProtocolUrl), "a string"}},
        {"privacyPolicyUrl", {String(s.privacyPolicyUrl), "a string"}},
        {"rewardVideoSeconds", {Seconds(s.rewardVideoSeconds), "a number of seconds from 0 to 3600"}},
        {"interstitialSeconds", {Seconds(s.interstitialSeconds), "a number of seconds from 0 to 3600"}},
    };
    auto isBool = [](const Json& v) { return v.is_boolean(); };
    auto isInt = [](const Json& v) { return FitsInteger<std::int64_t>(v); };
    // Whole numbers pass too, so a configFloat entry of 2 is stored as 2.0.
    auto isNumber = [](const Json& v) { return v.is_number(); };
    auto isString = [](const Json& v) { return v.is_string(); };
    // Walks the file's keys, not the table's: an absent key silently keeps its default, while a
    // misspelt one is reported as unknown.
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        if (auto p = plain.find(key); p != plain.end()) {
            if (!p->second.first(value))
                problems.push_back(file + ": key \"" + key + "\" must be " + p->second.second);
        } else if (key == "showState") {
            ReadMap(value, key, s.showState, isBool, "true or false", file, problems);
        } else if (key == "configInt") {
            ReadMap(value, key, s.configInt, isInt, "a whole number that fits 64 bits", file, problems);
        } else if (key == "configBool") {
            ReadMap(value, key, s.configBool, isBool, "true or false", file, problems);
        } else if (key == "configFloat") {
            ReadMap(value, key, s.configFloat, isNumber, "a number", file, problems);
        } else if (key == "configString") {
            ReadMap(value, key, s.configString, isString, "a string", file, problems);
        } else if (key == "bannedWords") {
            // All or nothing, unlike the maps: one bad entry rejects the whole list and the
            // default words stay. A valid list replaces them instead of adding to them, so []
            // leaves no banned words.
            bool ok = value.is_array();
            std::vector<std::string> words;
            // `ok` picks the range once, before the first pass, so a value that is not an array is
            // not walked. Turning it false inside the loop does not end the loop.
            for (const Json& w : ok ? value : Json::array()) {
                if (!w.is_string() || w.get<std::string>().empty())
                    ok = false;
                else
                    words.push_back(w.get<std::string>());
            }
            if (ok)
                s.bannedWords = std::move(words);
            else
                problems.push_back(file + ": key \"bannedWords\" must be a list of non-empty strings");
        } else {
            problems.push_back(file + ": unknown key \"" + key + "\" (ignored)");
        }
    }
    return s;
}

DesktopHostSettings LoadDesktopHostSettings(const std::string& file, std::vector<std::string>& problems) {
    auto text = ReadFileText(file);
    if (!text) {
        // A missing file is reported like an unreadable one, and the caller still gets defaults it
        // can run with. Earlier entries in `problems` are kept.
        problems.push_back(file + ": cannot be read (" + text.error().ToString() + "); using the defaults");
        return {};
    }
    return ParseDesktopHostSettings(text.value(), file, problems);
}

}  // namespace rt
