#include "ui/HintItem.h"

#include <algorithm>

#include "resources/ResourceManager.h"
#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Serialization.h"
#include "runtime/tween/Tween.h"

namespace {

// Widest main text before it wraps (the screen's 1080 less the background's padding and a margin
// of 24 each side, so the longest one-line texts, text 43 in Chinese, stay on one line), and the
// background's padding around the content.
constexpr float kMaxTextWidth = 920.0f;
constexpr float kPadX = 56.0f;
constexpr float kPadY = 30.0f;
constexpr float kMinWidth = 360.0f;
constexpr float kMinHeight = 110.0f;

template <class G>
void SetAlpha(G* graphic, float alpha) {
    if (graphic == nullptr) return;
    rt::Color c = graphic->color;
    c.a = alpha;
    graphic->color = c;
}

bool Active(const rt::Component* c) {
    return c != nullptr && c->gameObject()->activeSelf();
}

}  // namespace

void HintItem::Awake() {
    BindControls();
}

void HintItem::BindControls() {
    rt::GameObject* self = gameObject();
    Img_BG = self->GetComponent<rt::Image>();
    rt::GameObject* text = self->FindChild("Txt_info");
    Txt_info = text != nullptr ? text->GetComponent<rt::Text>() : nullptr;
    rt::GameObject* icon = self->FindChild("Txt_info/Img_ItemIcon");
    Img_ItemIcon = icon != nullptr ? icon->GetComponent<rt::Image>() : nullptr;
    rt::GameObject* text2 = self->FindChild("Txt_info/Img_ItemIcon/Txt_info2");
    Txt_info2 = text2 != nullptr ? text2->GetComponent<rt::Text>() : nullptr;
    if (!Img_BG || !Txt_info || !Img_ItemIcon || !Txt_info2)
        rt::Log::Error("HintUI", self->GetPath() +
                                     ": a toast item needs an Image, Txt_info, Txt_info/Img_ItemIcon and "
                                     "Txt_info/Img_ItemIcon/Txt_info2");
}

void HintItem::SetInfo(const std::string& info, const std::string& iconName, const std::string& Info2,
                       std::function<void(HintItem*)> callback) {
    if (Txt_info == nullptr) BindControls();
    KillTweens();
    // 1. The main text, transparent until the fade-in.
    if (Txt_info != nullptr) {
        Txt_info->SetText(info);
        SetAlpha(Txt_info, 0);
    }
    // 2. The icon and the second text, when there is an icon.
    float width = 0;
    if (iconName.empty()) {
        if (Img_ItemIcon != nullptr) Img_ItemIcon->gameObject()->SetActive(false);
    } else if (Img_ItemIcon != nullptr) {
        Img_ItemIcon->gameObject()->SetActive(true);
        rt::SpriteRef sprite;
        if (ResourceManager* resources = ResourceManager::Instance())
            sprite = resources->LoadSprite(iconName);
        Img_ItemIcon->SetSprite(sprite);
        Img_ItemIcon->color = {1, 1, 1, 0};
        if (sprite) Img_ItemIcon->SetNativeSize();
        width = Img_ItemIcon->transform()->size().x;
        if (Txt_info2 != nullptr) {
            Txt_info2->SetText(Info2);
            SetAlpha(Txt_info2, 0);
            if (!Info2.empty()) {
                float w = Txt_info2->preferredWidth();
                if (w > 0)
                    Txt_info2->transform()->SetSizeWithCurrentAnchors({w, Txt_info2->transform()->size().y});
                width += Txt_info2->transform()->size().x;
            }
        }
    }
    // 3. Text, icon and second text centred together.
    Arrange(width, Active(Img_ItemIcon) ? Img_ItemIcon->transform()->size().y : 0.0f);
    // 4. Background, callback, clock, state, fade-in.
    if (Img_BG != nullptr) Img_BG->color = {1, 1, 1, 0};
    hideCallBack = std::move(callback);
    currentTime = static_cast<float>(rt::Time::time());
    isUsed = true;
    isEnd = false;
    rt::DOFade(Img_BG, 1.0f, inAniTime);
    rt::DOFade(Txt_info, 1.0f, inAniTime);
    if (Active(Txt_info2)) rt::DOFade(Txt_info2, 1.0f, inAniTime);
    if (Active(Img_ItemIcon)) rt::DOFade(Img_ItemIcon, 1.0f, inAniTime);
}

void HintItem::Arrange(float groupWidth, float iconHeight) {
    if (Txt_info == nullptr) return;
    rt::RectTransform* text = Txt_info->transform();
    // The main text is as wide as it wants (up to a line's width), so the icon sits right after it.
    const float maxWidth = std::max(kMaxTextWidth - groupWidth, kMinWidth);
    const float wanted = Txt_info->preferredWidth();  // 0 while nothing can measure text
    const float width = wanted > 0 ? std::min(wanted, maxWidth) : maxWidth;
    text->SetSizeWithCurrentAnchors({width, text->size().y});
    const float wantedHeight = Txt_info->preferredHeight();
    if (wantedHeight > 0) text->SetSizeWithCurrentAnchors({width, wantedHeight});
    rt::Vec3 p = text->localPosition();
    p.x = -0.5f * groupWidth;
    text->SetLocalPosition(p);
    if (Img_BG != nullptr) {
        rt::RectTransform* bg = Img_BG->transform();
        const rt::Vec2 size{std::max(width + groupWidth + 2 * kPadX, kMinWidth),
                            std::max({text->size().y + 2 * kPadY, iconHeight + kPadY, kMinHeight})};
        bg->SetSizeWithCurrentAnchors(size);
        // The pill's rounded ends are its whole height: sliced they keep their shape on one line;
        // a taller toast scales the whole pill, which its wide shape takes almost evenly.
        Img_BG->type = size.y > kMinHeight ? rt::Image::Type::Simple : rt::Image::Type::Sliced;
    }
}

void HintItem::FixedUpdate() {
    if (isUsed && rt::Time::time() - currentTime >= MAX_DISPLAY_TIME) HideItem();
}

void HintItem::HideItem() {
    if (isEnd) return;
    isEnd = true;
    isUsed = false;
    KillTweens();
    rt::DOFade(Img_BG, 0.0f, outAniTime);
    rt::DOFade(Txt_info, 0.0f, outAniTime);
    if (Active(Txt_info2)) rt::DOFade(Txt_info2, 0.0f, outAniTime);
    if (Active(Img_ItemIcon)) rt::DOFade(Img_ItemIcon, 0.0f, outAniTime);
    rt::RectTransform* t = transform();
    rt::Vec3 to = t->localPosition();
    to.y += kFloatDistance;
    rt::Ref<HintItem> self(this);
    rt::DOLocalMove(t, to, outAniTime).SetEase(rt::Ease::Linear).OnComplete([self] {
        HintItem* item = self.Get();
        if (item == nullptr) return;
        item->gameObject()->SetActive(false);
        if (item->hideCallBack) item->hideCallBack(item);
    });
}

void HintItem::KillTweens() {
    rt::DOKill(gameObject());
    for (const rt::Object* graphic :
         {static_cast<const rt::Object*>(Img_BG), static_cast<const rt::Object*>(Txt_info),
          static_cast<const rt::Object*>(Img_ItemIcon), static_cast<const rt::Object*>(Txt_info2)})
        if (graphic != nullptr) rt::DOKill(graphic);
}

void HintItem::Serialize(rt::Fields& fields) {
    fields("isUsed", isUsed);
    fields("isEnd", isEnd);
    fields("currentTime", currentTime);
}
