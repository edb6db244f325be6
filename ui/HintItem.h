#pragma once
// One toast on the toast screen: fades in, stays two seconds, then fades out while floating up.
#include <functional>
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

// The component on each toast item (the template item "BG/Content/HintItem" and its copies).
// Its controls are the item's own image and its children "Txt_info", "Txt_info/Img_ItemIcon"
// and "Txt_info/Img_ItemIcon/Txt_info2", so the icon and the second text follow the main text.
class HintItem : public rt::Component {
    RT_COMPONENT(HintItem)

public:
    static constexpr float MAX_DISPLAY_TIME = 2.0f;
    static constexpr float inAniTime = 0.1f;
    static constexpr float outAniTime = 0.3f;
    // How far a leaving toast floats up.
    static constexpr float kFloatDistance = 200.0f;

    bool isUsed = false;    // on show and counting down
    bool isEnd = false;     // leaving
    float currentTime = 0;  // game time when it was shown
    rt::Image* Img_BG = nullptr;
    rt::Text* Txt_info = nullptr;
    rt::Image* Img_ItemIcon = nullptr;
    rt::Text* Txt_info2 = nullptr;
    std::function<void(HintItem*)> hideCallBack;

    // Fills and shows the item: `iconName` is a sprite under "Image/", `Info2` the text after it.
    void SetInfo(const std::string& info, const std::string& iconName, const std::string& Info2,
                 std::function<void(HintItem*)> callback);
    // Starts leaving now (a newer toast replaces this one, or its time is up).
    void HideItem();

    void Serialize(rt::Fields& fields) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void BindControls();
    void KillTweens();
    // Sizes the main text and the background around text, icon and second text.
    void Arrange(float groupWidth, float iconHeight);
};
