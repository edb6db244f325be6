#pragma once
// One entry of the level list: a level's name, lock, stars and the level-to-play marker.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

namespace rt {
class Image;
class Text;
class GameObject;
}  // namespace rt
class SmallLevelData;

// The component on each entry; its element references are set in the entry template. The
// entry's button calls OnClickedChoose.
class SmallLevelItem : public rt::Component {
    RT_COMPONENT(SmallLevelItem)

public:
    rt::Ref<rt::Text> Txt_Name;
    rt::Ref<rt::GameObject> Gobj_Lock;  // its first child is the lock image
    rt::Ref<rt::Image> bg;
    rt::Ref<rt::GameObject> Gobj_IsCurrent;
    // The one rule a level is played under, shown only for a level of one rule.
    rt::Ref<rt::Text> Txt_Rule;
    // The level's stars, left to right (full for each star won).
    std::vector<rt::Ref<rt::Image>> Img_Stars;

    const SmallLevelData* mLevelData = nullptr;
    const SmallLevelData* mProLevelData = nullptr;

    // Fills the entry for level `lvid` of the chapter whose first level is `startId`;
    // `bigUnlock` is whether that chapter is open.
    void SetData(std::uint32_t lvid, std::uint32_t startId, bool bigUnlock);
    // The entry's tap: a locked level says which level opens it, an open one starts.
    void OnClickedChoose();
    bool Locked() const;
    // Starts the puzzle game of level `lvid` from the list: the game screen first, then the game.
    static void StartLevel(std::uint32_t lvid);

    void Serialize(rt::Fields& fields) override;

protected:
    void Awake() override;
};

// Registers SmallLevelItem with the component registry (before the first template loads).
void RegisterSmallLevelComponents();
