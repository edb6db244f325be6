#include "resources/GameObjPool.h"

#include <string>

#include "runtime/core/Log.h"
#include "runtime/core/Serialization.h"

rt::RectTransform* GameObjPool::PoolContainer() {
    // Cached weakly: a destroyed container (a test's scene, a cleared root) is found or made again.
    static rt::Ref<rt::GameObject> container;
    if (rt::GameObject* cached = container.Get(); cached && !cached->destroying()) return cached->transform();
    rt::GameObject* root = rt::GameObject::Find("/GameObjPool");
    rt::GameObject* found = root ? root->FindChild("Container") : nullptr;
    if (!root) {
        root = rt::GameObject::Create("GameObjPool");
        root->DontDestroyOnLoad();
    }
    if (!found) {
        found = rt::GameObject::Create("Container", root);
        found->SetActive(false);
    }
    container = found;
    return found->transform();
}

rt::GameObject* GameObjPool::MakeCopy() const {
    rt::GameObject* source = mTemplete.Get();
    if (!source) return nullptr;
    rt::GameObject* copy = rt::Instantiate(source, PoolContainer()->gameObject(), false);
    if (copy) copy->SetActive(true);
    return copy;
}

GameObjPool::GameObjPool(rt::GameObject* temp, int maxCount, bool isTemplete, bool alwaysKeepTemplete)
    : mMaxCount(maxCount) {
    // 1-2. The template, and the first entry: a copy, or an empty entry filled on first spawn.
    rt::GameObject* first = nullptr;
    if (isTemplete) {
        mTemplete = temp;
        first = MakeCopy();
    } else if (temp) {
        mTemplete = rt::Instantiate(temp, PoolContainer()->gameObject(), false);
    }
    // 3. The first entry goes in unless the caller keeps it out.
    if (!alwaysKeepTemplete) mPool.emplace_back(first);
    // 4. Fill up to the target size.
    while (static_cast<int>(mPool.size()) < mMaxCount) {
        rt::GameObject* copy = MakeCopy();
        if (!copy) break;  // no template: nothing can fill the pool
        mPool.emplace_back(copy);
    }
}

rt::GameObject* GameObjPool::Spawn(bool createIfEmpty) {
    if (!mPool.empty()) {
        rt::GameObject* obj = mPool.back().Get();
        mPool.pop_back();
        // An empty or destroyed entry is replaced by a fresh copy.
        if (!obj || obj->destroying()) obj = MakeCopy();
        if (obj) ++mSpawnedCount;
        return obj;
    }
    if (!createIfEmpty) return nullptr;
    rt::GameObject* obj = MakeCopy();
    if (obj) ++mSpawnedCount;
    return obj;
}

bool GameObjPool::Recycle(rt::GameObject* obj) {
    if (!obj) return false;
    // Returned twice, it would be handed out twice and counted back twice.
    for (const auto& idle : mPool) {
        if (idle.Get() == obj) {
            rt::Log::Warning("GameObjPool", obj->name() + " is already in the pool");
            return false;
        }
    }
    --mSpawnedCount;
    if (static_cast<int>(mPool.size()) >= mMaxCount && mMaxCount > 0) {
        ++mMaxCount;
        const rt::GameObject* templete = mTemplete.Get();
        rt::Log::Info("GameObjPool", "increase " + (templete ? templete->name() : std::string()) +
                                         " pool count to :" + std::to_string(mMaxCount));
    }
    rt::RectTransform* container = PoolContainer();
    obj->SetParent(container->gameObject(), true);
    obj->transform()->SetPosition({-10000.0f, 0.0f});
    mPool.emplace_back(obj);
    return true;
}
