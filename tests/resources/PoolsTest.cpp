// Object pools: GamePools/ObjectPool by template, and GameObjPool with its counting and growth.
#include <gtest/gtest.h>

#include "resources/GameObjPool.h"
#include "resources/GamePools.h"
#include "runtime/core/Serialization.h"
#include "tests/resources/TestSupport.h"

namespace {

using restest::ResourceFixture;

// Tests two ways of reusing game objects. GamePools keeps one pool per template: Spawn finds or
// makes that pool and returns an inactive object under the given parent, and Despawn finds the way
// back through the PoolMember component on the object. GameObjPool serves a single template,
// counts what is out, and parks returned objects under one shared inactive container. Its stack
// may also hold empty entries, which become real objects when Spawn takes them. Both hand out the
// most recently returned object first, and both must cope with double returns and with objects
// destroyed while idle.
class GamePoolsTest : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        pools_ = GamePools::Instance();
        ASSERT_NE(pools_, nullptr);
        stone_ = rt::GameObject::Create("Stone");
        // The child lets a test see that a spawned copy brings the template's hierarchy with it.
        rt::GameObject::Create("hit", stone_);
        board_ = rt::GameObject::Create("Board");
    }
    GamePools* pools_ = nullptr;
    rt::GameObject* stone_ = nullptr;
    rt::GameObject* board_ = nullptr;
};

TEST_F(GamePoolsTest, FirstSpawnOfATemplateMakesItsPoolAndAnInactiveCopyUnderTheParent) {
    EXPECT_EQ(pools_->PoolOf(stone_), nullptr);
    rt::GameObject* piece = pools_->Spawn(stone_, board_);
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(piece, stone_);
    EXPECT_NE(pools_->PoolOf(stone_), nullptr);
    EXPECT_EQ(piece->parent(), board_);
    // Activation is left to the caller here, unlike GameObjPool::Spawn, which returns an active
    // object.
    EXPECT_FALSE(piece->activeSelf());
    EXPECT_NE(piece->FindChild("hit"), nullptr);
    const auto* member = piece->GetComponent<PoolMember>();
    ASSERT_NE(member, nullptr);
    // The member holds a weak link, so it must be locked before use and does not keep the pool
    // alive.
    EXPECT_EQ(member->myPool.lock().get(), pools_->PoolOf(stone_));
    EXPECT_EQ(piece->transform()->localPosition().x, 0.0f);
}

TEST_F(GamePoolsTest, DespawnedObjectsAreParkedAndReused) {
    rt::GameObject* a = pools_->Spawn(stone_, board_);
    a->SetActive(true);
    pools_->Despawn(a);
    // Parking moves the object off the board, so the next Spawn has to set its parent again.
    EXPECT_EQ(a->parent(), pools_->gameObject());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pools_->PoolOf(stone_)->IdleCount(), 1);
    rt::GameObject* b = pools_->Spawn(stone_, board_);
    EXPECT_EQ(b, a);
    EXPECT_EQ(b->parent(), board_);
    EXPECT_EQ(pools_->PoolOf(stone_)->IdleCount(), 0);
    // A second template has its own pool.
    rt::GameObject* tile = rt::GameObject::Create("Tile");
    rt::GameObject* t = pools_->Spawn(tile, board_);
    EXPECT_NE(t, a);
    EXPECT_EQ(pools_->PoolCount(), 2);
}

TEST_F(GamePoolsTest, ReturningAnObjectTwiceKeepsOneIdleEntry) {
    rt::GameObject* a = pools_->Spawn(stone_, board_);
    pools_->Despawn(a);
    pools_->Despawn(a);
    EXPECT_EQ(pools_->PoolOf(stone_)->IdleCount(), 1);
    EXPECT_EQ(pools_->Spawn(stone_, board_), a);
    // With two idle entries for the same object, this second Spawn would hand out a again while
    // the first caller still uses it.
    EXPECT_NE(pools_->Spawn(stone_, board_), a);
}

TEST_F(GamePoolsTest, DestroyedIdleObjectsAreSkipped) {
    rt::GameObject* a = pools_->Spawn(stone_, board_);
    rt::GameObject* b = pools_->Spawn(stone_, board_);
    pools_->Despawn(a);
    pools_->Despawn(b);
    rt::Destroy(b);  // the top of the stack
    Frame(0.0);
    // The destroyed b was returned last and would come out first. Spawn drops it and goes on to a,
    // which empties the stack, so the next call has to create an object.
    EXPECT_EQ(pools_->Spawn(stone_, board_), a);
    rt::GameObject* fresh = pools_->Spawn(stone_, board_);
    EXPECT_NE(fresh, nullptr);
    EXPECT_NE(fresh, a);
}

TEST_F(GamePoolsTest, ForeignObjectIsRefusedAndLeftWhereItIs) {
    rt::GameObject* stranger = rt::GameObject::Create("Stranger", board_);
    pools_->Despawn(stranger);
    EXPECT_EQ(CountLines("Stranger  no pool"), 1);
    EXPECT_EQ(stranger->parent(), board_);
    EXPECT_TRUE(stranger->activeSelf());
    // A copy of a pooled object made outside the pool carries a member without a pool.
    rt::GameObject* piece = pools_->Spawn(stone_, board_);
    rt::GameObject* copy = rt::Instantiate(piece, board_);
    // Having a PoolMember is not enough to be accepted: Despawn must also find a live pool behind
    // it, or log and leave the object alone.
    pools_->Despawn(copy);
    EXPECT_EQ(CountLines(copy->name() + "  no pool"), 1);
    EXPECT_EQ(copy->parent(), board_);
}

TEST_F(GamePoolsTest, ClearAllDestroysIdleObjectsButKeepsPools) {
    rt::GameObject* a = pools_->Spawn(stone_, board_);
    rt::GameObject* inUse = pools_->Spawn(stone_, board_);
    pools_->Despawn(a);
    // The Ref turns false once its object is destroyed, so it can be tested after the frame, when
    // the raw pointer a may no longer be used.
    rt::Ref<rt::GameObject> idle(a);
    pools_->ClearAll();
    Frame(0.0);
    EXPECT_FALSE(idle);
    EXPECT_EQ(pools_->PoolOf(stone_)->IdleCount(), 0);
    EXPECT_EQ(inUse->parent(), board_);
    EXPECT_EQ(pools_->PoolCount(), 1);
}

class GameObjPoolTest : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        item_ = rt::GameObject::Create("LevelItem");
    }
    rt::GameObject* item_ = nullptr;
};

TEST_F(GameObjPoolTest, ContainerIsAnInactiveChildOfASurvivingRoot) {
    rt::RectTransform* container = GameObjPool::PoolContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->gameObject()->GetPath(), "/GameObjPool/Container");
    // Because the container is inactive, parked objects are hidden without changing their own
    // active flag.
    EXPECT_FALSE(container->gameObject()->activeSelf());
    EXPECT_TRUE(container->gameObject()->survivesSceneLoad());
    EXPECT_EQ(GameObjPool::PoolContainer(), container);
}

// Construction: what the stack holds for each combination of the flags.
TEST_F(GameObjPoolTest, ConstructionFillsTheStackAsTheFlagsSay) {
    struct Case {
        int maxCount;
        bool isTemplete, alwaysKeep;
        // Even a maxCount of 0 leaves one entry, unless alwaysKeep is set with isTemplete clear:
        // that row starts with none.
        int idle;  // entries on the stack
        // In these rows Templete() is the very object passed in exactly when isTemplete is set.
        bool templateIsTemp;
    };
    const Case cases[] = {
        {0, false, false, 1, false},  // the level screen's pool: one empty entry
        {3, false, false, 3, false},  // empty entry + 2 copies
        {0, true, false, 1, true},    // one real copy
        {4, true, false, 4, true},   {0, false, true, 0, false},
        {2, true, true, 2, true},  // first copy kept out, then filled to 2
    };
    for (const Case& c : cases) {
        GameObjPool pool(item_, c.maxCount, c.isTemplete, c.alwaysKeep);
        EXPECT_EQ(pool.IdleCount(), c.idle) << c.maxCount << c.isTemplete << c.alwaysKeep;
        EXPECT_EQ(pool.Templete() == item_, c.templateIsTemp);
        // Copies made to fill the stack do not count as spawned.
        EXPECT_EQ(pool.SpawnedCount(), 0);
    }
}

TEST_F(GameObjPoolTest, SpawnCountsObjectsAndFillsEmptyEntries) {
    GameObjPool pool(item_);  // defaults: [empty]
    rt::GameObject* a = pool.Spawn();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->parent(), GameObjPool::PoolContainer()->gameObject());
    EXPECT_EQ(pool.SpawnedCount(), 1);
    // The first Spawn used up the only entry. Passing false forbids creating beyond the stack, so
    // the call returns null and leaves the count alone.
    EXPECT_EQ(pool.Spawn(false), nullptr);  // empty stack, no creation
    EXPECT_EQ(pool.SpawnedCount(), 1);
    rt::GameObject* b = pool.Spawn();
    EXPECT_NE(b, a);
    EXPECT_EQ(pool.SpawnedCount(), 2);
    EXPECT_TRUE(pool.Recycle(a));
    EXPECT_EQ(pool.SpawnedCount(), 1);
    // False does not prevent reuse: the recycled object is on the stack and is handed out.
    EXPECT_EQ(pool.Spawn(false), a);
    EXPECT_EQ(pool.SpawnedCount(), 2);
}

TEST_F(GameObjPoolTest, RecycleParksObjectsFarLeftUnderTheContainer) {
    GameObjPool pool(item_);
    rt::GameObject* content = rt::GameObject::Create("Content");
    rt::GameObject* a = pool.Spawn();
    a->SetParent(content);
    a->transform()->SetPosition({120, 340});
    // Null is refused before the count changes, so it stays at 1.
    EXPECT_FALSE(pool.Recycle(nullptr));
    EXPECT_EQ(pool.SpawnedCount(), 1);
    EXPECT_TRUE(pool.Recycle(a));
    EXPECT_EQ(a->parent(), GameObjPool::PoolContainer()->gameObject());
    // The object was at x 120 under another parent; recycling moves it both to the container and
    // far to the left.
    EXPECT_EQ(a->transform()->position().x, -10000.0f);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(a->activeInHierarchy());
}

TEST_F(GameObjPoolTest, ReturningToAFullPoolGrowsTheTargetAndLogsIt) {
    GameObjPool pool(item_, 2, true);  // two copies on the stack
    rt::GameObject* a = pool.Spawn();
    rt::GameObject* b = pool.Spawn();
    rt::GameObject* c = pool.Spawn();  // created: the stack was empty
    EXPECT_EQ(pool.SpawnedCount(), 3);
    pool.Recycle(a);
    pool.Recycle(b);
    EXPECT_EQ(pool.MaxCount(), 2);
    EXPECT_FALSE(log_->Contains("increase"));
    // Recycling compares the stack size with the target before adding: 0 and 1 are below 2, so a
    // and b go in quietly, while c finds 2 and raises the target to 3.
    pool.Recycle(c);  // the stack holds 2 = mMaxCount
    EXPECT_EQ(pool.MaxCount(), 3);
    EXPECT_EQ(CountLines("increase LevelItem pool count to :3"), 1);
    EXPECT_EQ(pool.IdleCount(), 3);
    EXPECT_EQ(pool.SpawnedCount(), 0);
}

TEST_F(GameObjPoolTest, RecyclingTwiceIsRefused) {
    GameObjPool pool(item_);
    rt::GameObject* a = pool.Spawn();
    EXPECT_TRUE(pool.Recycle(a));
    // The refusal also protects the count, which would otherwise drop to -1.
    EXPECT_FALSE(pool.Recycle(a));
    EXPECT_EQ(pool.SpawnedCount(), 0);
    EXPECT_EQ(pool.Spawn(), a);
    EXPECT_NE(pool.Spawn(), a);
}

TEST_F(GameObjPoolTest, PoolWithoutTargetNeverLogsGrowth) {
    GameObjPool pool(item_);
    std::vector<rt::GameObject*> out;
    for (int i = 0; i < 5; ++i) out.push_back(pool.Spawn());
    for (auto* o : out) pool.Recycle(o);
    // A target of 0 means no limit to compare with, so five objects come back to the stack without
    // raising it or logging.
    EXPECT_EQ(pool.MaxCount(), 0);
    EXPECT_FALSE(log_->Contains("increase"));
    EXPECT_EQ(pool.IdleCount(), 5);
}

TEST_F(GameObjPoolTest, DestroyedIdleObjectIsReplacedOnSpawn) {
    GameObjPool pool(item_, 1, true);
    rt::GameObject* only = pool.Spawn();
    pool.Recycle(only);
    rt::Destroy(only);
    Frame(0.0);
    // The destroyed object still occupies a stack entry, which is treated as an empty one and
    // refilled. That is why false does not lead to null here, as it does when the stack has no
    // entries.
    rt::GameObject* next = pool.Spawn(false);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(pool.SpawnedCount(), 1);
}

}  // namespace
