/*
 * Input is collected in queues, then BeginFrame turns it into a snapshot that the getters read
 * unchanged until the next BeginFrame. Everything lives in one static state without a lock, so
 * feeding and reading belong on the same thread. Held keys, the held pointer and its position
 * carry over between frames; down and up flags, events and text do not.
 */
#include "runtime/core/Input.h"

#include <array>

namespace rt {
namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

// Queued input waiting for the next frame, and the current frame's view of it.
struct InputState {
    std::vector<PointerEvent> queuedPointer, framePointer;
    std::vector<std::pair<Key, bool>> queuedKeys;
    std::string queuedText, frameText;
    std::array<bool, kKeys> held{}, down{}, up{};
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    Vec2 pointer;
};

InputState& S() {
    static InputState state;
    return state;
}

std::size_t Index(Key k) {
    return static_cast<std::size_t>(k);
}

}  // namespace

const std::vector<PointerEvent>& Input::PointerEvents() {
    return S().framePointer;
}
bool Input::GetMouseButtonDown() {
    return S().pointerDown;
}
bool Input::GetMouseButtonUp() {
    return S().pointerUp;
}
bool Input::GetMouseButton() {
    return S().pointerHeld;
}
Vec2 Input::mousePosition() {
    return S().pointer;
}
bool Input::GetKeyDown(Key key) {
    // The range check keeps Key::Count, which is no real key, from indexing past the arrays.
    return key < Key::Count && S().down[Index(key)];
}
bool Input::GetKeyUp(Key key) {
    return key < Key::Count && S().up[Index(key)];
}
bool Input::GetKey(Key key) {
    return key < Key::Count && S().held[Index(key)];
}
const std::string& Input::inputString() {
    return S().frameText;
}

void Input::QueuePointer(PointerEvent::Type type, Vec2 position) {
    S().queuedPointer.push_back({type, position});
}
void Input::QueueKey(Key key, bool down) {
    // BeginFrame indexes by queued keys without checking, so the range is enforced here.
    if (key < Key::Count) S().queuedKeys.emplace_back(key, down);
}
void Input::QueueText(std::string_view utf8) {
    S().queuedText += utf8;
}

void Input::BeginFrame() {
    InputState& s = S();
    // Swapping and then clearing drops last frame's events but keeps both buffers' capacity.
    s.framePointer.swap(s.queuedPointer);
    s.queuedPointer.clear();
    s.frameText.swap(s.queuedText);
    s.queuedText.clear();
    s.pointerDown = s.pointerUp = false;
    // A tap that starts and ends within one frame sets both pointerDown and pointerUp and leaves
    // pointerHeld false.
    for (const PointerEvent& e : s.framePointer) {
        s.pointer = e.position;
        if (e.type == PointerEvent::Type::Down) {
            s.pointerDown = true;
            s.pointerHeld = true;
        } else if (e.type == PointerEvent::Type::Up) {
            s.pointerUp = true;
            s.pointerHeld = false;
        }
    }
    s.down.fill(false);
    s.up.fill(false);
    for (auto [key, isDown] : s.queuedKeys) {
        // Edges compare against the state before this event, so held is updated last. Repeated
        // downs from a key already held give no new down edge; down then up in one frame gives
        // both edges.
        if (isDown && !s.held[Index(key)]) s.down[Index(key)] = true;
        if (!isDown && s.held[Index(key)]) s.up[Index(key)] = true;
        s.held[Index(key)] = isDown;
    }
    s.queuedKeys.clear();
}

void Input::Reset() {
    S() = InputState{};
}

bool Input::KeyFromName(std::string_view name, Key& key) {
    struct Named {
        const char* name;
        Key key;
    };
    // Several names may map to one key. Matching is exact and case-sensitive, and `key` is left
    // untouched when nothing matches.
    static const Named names[] = {
        {"Escape", Key::Escape}, {"Back", Key::Escape},         {"Return", Key::Return},
        {"Enter", Key::Return},  {"Backspace", Key::Backspace}, {"Delete", Key::Delete},
        {"Tab", Key::Tab},       {"Left", Key::Left},           {"Right", Key::Right},
        {"Up", Key::Up},         {"Down", Key::Down},           {"Home", Key::Home},
        {"End", Key::End},       {"Space", Key::Space},         {"F1", Key::F1},
        {"F12", Key::F12}};
    for (const Named& n : names)
        if (name == n.name) {
            key = n.key;
            return true;
        }
    return false;
}

}  // namespace rt
