/*
 * Maps each message id to a shared list of observer pointers and walks that list on the sender's
 * call stack. The hub does not own observers, so each must be removed before it is destroyed.
 */
#include "framework/MessageCenter.h"

#include <algorithm>

void MessageCenter::Initialize() {
    _observers.clear();
}

void MessageCenter::RegisterObserver(IObserver* observer) {
    if (observer == nullptr) return;
    const std::optional<std::vector<std::uint32_t>> ids = observer->NotificationRegister();
    if (!ids) return;
    for (std::uint32_t id : *ids) {
        std::shared_ptr<ObserverList>& list = _observers[id];
        if (!list) list = std::make_shared<ObserverList>();
        list->push_back(observer);
    }
    observer->OnRegister();
}

void MessageCenter::RemoveObserver(IObserver* observer) {
    if (observer == nullptr) return;
    // The answer must still name the ids given at registration; an entry under an id left out
    // stays listed.
    const std::optional<std::vector<std::uint32_t>> ids = observer->NotificationRegister();
    if (!ids) return;
    for (std::uint32_t id : *ids) {
        auto entry = _observers.find(id);
        if (entry == _observers.end()) continue;
        ObserverList& list = *entry->second;
        auto first = std::find(list.begin(), list.end(), observer);
        if (first != list.end()) list.erase(first);
        if (list.empty()) _observers.erase(entry);
    }
    observer->OnRemove();
}

void MessageCenter::Dispatch(std::uint32_t msgID, const MessageContent& content) {
    auto entry = _observers.find(msgID);
    if (entry == _observers.end()) return;
    // If handlers empty this list, the loop ends at size 0; a later registration for the id gets a
    // new list this dispatch does not see.
    const std::shared_ptr<ObserverList> list = entry->second;
    for (std::size_t i = 0; i < list->size(); ++i) {
        (*list)[i]->NotificationHandle(msgID, content);
    }
}

std::size_t MessageCenter::ObserverCount(std::uint32_t msgID) const {
    auto entry = _observers.find(msgID);
    return entry == _observers.end() ? 0 : entry->second->size();
}

MessageCenter& Notifier::Hub() {
    // The cached pointer stays valid because the singleton is never destroyed.
    if (MsgCenter == nullptr) MsgCenter = &MessageCenter::Instance();
    return *MsgCenter;
}
