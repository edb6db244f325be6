#pragma once
// Base of the plain managers that need no scene object (UIManager, HintManager,
// ConfigManager, MessageCenter): one instance, made on first use, never torn down.

// Usage: `class ConfigManager : public Singleton<ConfigManager> { ... };`
// then `ConfigManager::Instance().LoadConfig(...)`. T needs a parameterless
// constructor reachable from here (public, or befriend Singleton<T>).
template <class T>
class Singleton {
public:
    // The one T, created with its parameterless constructor on first use. It is
    // deliberately never destroyed: managers may be reached from other managers'
    // code until the very end of the program, whatever the static teardown order.
    static T& Instance() {
        static T* const instance = new T();
        return *instance;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;
};
