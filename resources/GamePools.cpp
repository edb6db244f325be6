/*
 * Hands out copies of template objects and takes them back, keeping one stack of idle objects per
 * template. A spawn finds the pool by the template's instance id, pops the newest idle object or
 * instantiates a copy, then reparents it. Every new copy carries a link to its pool, and a despawn
 * follows that link, so callers return an object without naming its template.
 */
#include "resources/GamePools.h"

#include "runtime/core/Log.h"
#include "runtime/core/Serialization.h"

ObjectPool::ObjectPool(rt::GameObject* perfab, int initialCapacity) : _perfab(perfab) {
    // A negative capacity becomes 0; cast to size_t, -1 would ask for an enormous reservation.
    _instances.reserve(static_cast<std::size_t>(std::max(0, initialCapacity)));
}

rt::GameObject* ObjectPool::Spawn(rt::GameObject* parent) {
    rt::GameObject* obj = nullptr;
    // Skip entries whose object was destroyed while parked (a scene clear, a stray Destroy).
    while (!obj && !_instances.empty()) {
        obj = _instances.back().Get();
        _instances.pop_back();
        if (obj && obj->destroying()) obj = nullptr;
    }
    if (!obj) {
        rt::GameObject* source = _perfab.Get();
        if (!source) return nullptr;
        obj = rt::Instantiate(source, nullptr, false);
        if (!obj) return nullptr;
        obj->transform()->SetLocalPosition({0, 0, 0});
        obj->transform()->localRotation = 0;
        auto* member = obj->GetComponent<PoolMember>();
        // The template may already bring this component along, so one is added only when the copy
        // has none.
        if (!member) member = obj->AddComponent<PoolMember>();
        // weak_from_this works only while a shared_ptr owns the pool, as GamePools arranges;
        // otherwise the link is empty and GamePools::Despawn refuses the object.
        member->myPool = weak_from_this();
        // Parked objects are inactive too, so the caller activates new and reused ones alike.
        obj->SetActive(false);
    }
    obj->SetParent(parent, false);
    return obj;
}

void ObjectPool::Despawn(rt::GameObject* obj, rt::GameObject* parent) {
    if (!obj) return;
    // Returned twice, it would be handed out twice: keep the one idle entry.
    for (const auto& idle : _instances) {
        if (idle.Get() == obj) {
            rt::Log::Warning("GamePools", obj->name() + " is already in its pool");
            return;
        }
    }
    obj->SetParent(parent, false);
    obj->SetActive(false);
    _instances.emplace_back(obj);
}

void ObjectPool::Clear() {
    while (!_instances.empty()) {
        if (rt::GameObject* obj = _instances.back().Get()) rt::Destroy(obj);
        _instances.pop_back();
    }
}

rt::GameObject* GamePools::Spawn(rt::GameObject* templateObject, rt::GameObject* parent) {
    if (!templateObject) {
        rt::Log::Error("GamePools", "Spawn without a template");
        return nullptr;
    }
    // A first use inserts a null pointer here, which the next line fills.
    auto& pool = _objectPools[templateObject->GetInstanceID()];
    if (!pool) pool = std::make_shared<ObjectPool>(templateObject, 1);
    return pool->Spawn(parent);
}

void GamePools::Despawn(rt::GameObject* obj) {
    if (!obj) return;
    const auto* member = obj->GetComponent<PoolMember>();
    // A missing component and a pool that no longer exists both end up as null.
    std::shared_ptr<ObjectPool> pool = member ? member->myPool.lock() : nullptr;
    if (!pool) {
        rt::Log::Error("GamePools", obj->name() + "  no pool");
        return;
    }
    pool->Despawn(obj, gameObject());
}

void GamePools::ClearAll() {
    // Objects in use are left alone and can still be returned afterwards.
    for (auto& [id, pool] : _objectPools) pool->Clear();
}

ObjectPool* GamePools::PoolOf(const rt::GameObject* templateObject) const {
    if (!templateObject) return nullptr;
    auto it = _objectPools.find(templateObject->GetInstanceID());
    return it == _objectPools.end() ? nullptr : it->second.get();
}
