#pragma once
// Object pools keyed by template: board stones, tiles and other objects reused instead of remade.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/MonoSingleton.h"

class ObjectPool;

// Marks an object made by a pool and names the pool it goes back to.
class PoolMember : public rt::Component {
    RT_COMPONENT(PoolMember)

public:
    // The owning pool; empty for a copy made outside the pool (such a copy belongs to none).
    std::weak_ptr<ObjectPool> myPool;
};

// The idle objects of one template. Nothing is made in advance; a copy is made when no
// idle object is left.
class ObjectPool : public std::enable_shared_from_this<ObjectPool> {
public:
    ObjectPool(rt::GameObject* perfab, int initialCapacity);

    // An idle object (or a new inactive copy of the template) parented under `parent`.
    rt::GameObject* Spawn(rt::GameObject* parent);
    // Parks `obj` inactive under `parent` and keeps it for the next Spawn.
    void Despawn(rt::GameObject* obj, rt::GameObject* parent);
    // Destroys every idle object.
    void Clear();

    rt::GameObject* perfab() const { return _perfab.Get(); }
    int IdleCount() const { return static_cast<int>(_instances.size()); }

private:
    rt::Ref<rt::GameObject> _perfab;
    std::vector<rt::Ref<rt::GameObject>> _instances;  // a stack: the back is the top
};

// The pools of every template, with idle objects parked inactive under this object.
class GamePools : public MonoSingleton<GamePools> {
    RT_COMPONENT(GamePools)

public:
    // An object of `templateObject`'s pool (made on first use) under `parent`; it comes back
    // inactive, for the caller to place and activate. Null when the template is null.
    rt::GameObject* Spawn(rt::GameObject* templateObject, rt::GameObject* parent);
    // Returns `obj` to its pool; an object no pool made is refused with an error log.
    void Despawn(rt::GameObject* obj);
    // Destroys every idle object of every pool; the pools remain.
    void ClearAll();

    // The pool of a template, or null when none was made yet.
    ObjectPool* PoolOf(const rt::GameObject* templateObject) const;
    int PoolCount() const { return static_cast<int>(_objectPools.size()); }

private:
    // By the template's instance id: ids are never reused, addresses can be.
    std::map<std::uint64_t, std::shared_ptr<ObjectPool>> _objectPools;
};
