#pragma once
// The synchronous notification hub: observers name the ids they want and any part of the game
// sends a message struct, whose id is part of its type, to every observer of that id.

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "framework/Singleton.h"

// One notification's payload, seen by the observers: a message struct that names its id as
// `static constexpr std::uint32_t kId` (framework/Messages.h and beside their senders). Each id has
// one struct, so the id a sender uses always comes with the fields its observers read.
class MessageContent {
public:
    MessageContent() = default;  // no payload: As finds nothing
    template <class M>
    explicit MessageContent(const M& message) : payload_(message) {}

    // The payload when it is an M, else null.
    template <class M>
    const M* As() const {
        return std::any_cast<M>(&payload_);
    }
    bool HasPayload() const { return payload_.has_value(); }

private:
    std::any payload_;  // a copy, so an observer may keep the content past the dispatch
};

// What an object implements to receive notifications.
class IObserver {
public:
    virtual ~IObserver() = default;
    // Called after the observer has been registered / removed.
    virtual void OnRegister() {}
    virtual void OnRemove() {}
    // The ids this observer wants, asked anew at each registration and removal.
    // std::nullopt means "no list": registering or removing then does nothing at
    // all; an empty list still calls OnRegister / OnRemove.
    virtual std::optional<std::vector<std::uint32_t>> NotificationRegister() = 0;
    // One notification; `content` is the same object for every observer.
    virtual void NotificationHandle(std::uint32_t msgID, const MessageContent& content) = 0;
};

// The hub. Main-thread only and unguarded.
class MessageCenter : public Singleton<MessageCenter> {
public:
    MessageCenter() = default;

    // Starts with no observers; earlier registrations are dropped.
    void Initialize();
    // Appends the observer to the list of each id it names (no duplicate test:
    // registered twice means notified twice), then calls its OnRegister.
    void RegisterObserver(IObserver* observer);
    // Removes the first occurrence of the observer from each id's list, drops
    // lists that end up empty, then calls its OnRemove.
    void RemoveObserver(IObserver* observer);
    // Delivers synchronously to every observer of `msgID`, in registration order.
    // The list is walked by index and its length re-read at every step: an
    // observer added meanwhile is called in the same dispatch, and an observer
    // removed meanwhile shifts the later ones down, so the next one is skipped.
    template <class M>
    void Send(const M& message) {
        Dispatch(M::kId, MessageContent(message));
    }

    // Observers currently listed under `msgID` (0 when the id has no entry).
    std::size_t ObserverCount(std::uint32_t msgID) const;

private:
    void Dispatch(std::uint32_t msgID, const MessageContent& content);

    // Lists are shared so that a dispatch in progress keeps walking its list even
    // when a handler's removal drops the id's entry from the map.
    using ObserverList = std::vector<IObserver*>;
    std::unordered_map<std::uint32_t, std::shared_ptr<ObserverList>> _observers;
};

// Convenience sender bound to the hub.
class Notifier {
public:
    template <class M>
    void Send(const M& message) {
        Hub().Send(message);
    }

private:
    MessageCenter& Hub();

    MessageCenter* MsgCenter = nullptr;  // fetched from the singleton on first use
};
