#pragma once
// Input of one frame: one pointer (mouse or touch) in canvas units, keys and typed text.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Math.h"

namespace rt {

// Keys the program reacts to; Escape is the phone's back key.
enum class Key {
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Space,
    F1,
    F12,
    Count
};

// One pointer change, in order of arrival within the frame.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type;
    Vec2 position;  // canvas units
};

// Static per-frame input state. Backends and the automation driver queue events from the main
// thread between frames; BeginFrame() makes the queued ones this frame's. The UI event system
// reads PointerEvents() once per frame.
class Input {
public:
    // This frame.
    static const std::vector<PointerEvent>& PointerEvents();
    static bool GetMouseButtonDown();  // a Down happened this frame
    static bool GetMouseButtonUp();
    static bool GetMouseButton();  // held at the end of this frame's events
    static Vec2 mousePosition();   // last known pointer position
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetKey(Key key);
    static const std::string& inputString();  // UTF-8 text typed this frame
    static bool backspaceThisFrame() { return GetKeyDown(Key::Backspace); }

    // Feeding.
    static void QueuePointer(PointerEvent::Type type, Vec2 position);
    static void QueueKey(Key key, bool down);
    static void QueueText(std::string_view utf8);
    static void BeginFrame();
    static void Reset();  // drops everything (tests)

    // Key names for scripts: "Escape" (or "Back"), "Return", "Backspace", ...; false when unknown.
    static bool KeyFromName(std::string_view name, Key& key);
};

}  // namespace rt
