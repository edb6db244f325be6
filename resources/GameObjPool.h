#pragma once
// A pool of copies of one template, kept active under one hidden container.
#include <vector>

#include "runtime/core/GameObject.h"

// Pool of one template with a target size that grows when objects come back to a full pool.
// Idle objects of every such pool live under the inactive "/GameObjPool/Container", which
// hides them while they stay active themselves.
class GameObjPool {
public:
    // `temp` is the object to copy. With `isTemplete`, `temp` itself is the template and a
    // first copy is pooled; otherwise a hidden copy becomes the template and the first entry
    // is empty (filled on first spawn). `alwaysKeepTemplete` leaves that first entry out.
    // The pool is then filled with copies up to `maxCount` entries.
    explicit GameObjPool(rt::GameObject* temp, int maxCount = 0, bool isTemplete = false,
                         bool alwaysKeepTemplete = false);

    // An idle object, or a new active copy under the container; null when the pool is empty
    // and `createIfEmpty` is false.
    rt::GameObject* Spawn(bool createIfEmpty = true);
    // Takes `obj` back: under the container, 10000 units left of the origin. False for null
    // and for an object already in the pool.
    bool Recycle(rt::GameObject* obj);

    // The shared container, found or made ("/GameObjPool" survives scene loads).
    static rt::RectTransform* PoolContainer();

    int MaxCount() const { return mMaxCount; }
    int SpawnedCount() const { return mSpawnedCount; }
    int IdleCount() const { return static_cast<int>(mPool.size()); }
    rt::GameObject* Templete() const { return mTemplete.Get(); }

private:
    rt::GameObject* MakeCopy() const;

    std::vector<rt::Ref<rt::GameObject>> mPool;  // a stack: the back is the top; entries may be empty
    int mMaxCount = 0;
    int mSpawnedCount = 0;
    rt::Ref<rt::GameObject> mTemplete;
};
