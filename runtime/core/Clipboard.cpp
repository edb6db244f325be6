/*
 * Routes copy and paste through a pair of installed functions, or through a string in memory when
 * none are installed.
 */
#include "runtime/core/Clipboard.h"

namespace rt {

namespace {

struct Provider {
    std::function<void(const std::string&)> set;
    std::function<std::string()> get;
    std::string memory;
};

Provider& Current() {
    static Provider provider;
    return provider;
}

}  // namespace

void Clipboard::SetText(const std::string& text) {
    Provider& p = Current();
    if (p.set) {
        p.set(text);
    } else {
        p.memory = text;
    }
}

std::string Clipboard::GetText() {
    Provider& p = Current();
    return p.get ? p.get() : p.memory;
}

void Clipboard::Install(std::function<void(const std::string&)> set, std::function<std::string()> get) {
    Provider& p = Current();
    // A lone function counts as neither, so reads and writes cannot go to different places. The
    // text in memory is left untouched either way.
    if (set && get) {
        p.set = std::move(set);
        p.get = std::move(get);
    } else {
        p.set = nullptr;
        p.get = nullptr;
    }
}

}  // namespace rt
