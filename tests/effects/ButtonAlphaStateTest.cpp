// The button fade: a group dims on UI_GAME_BTN_HINT false and comes back on true, colours kept,
// hidden members included, empty or foreign notifications ignored, and off the hub once destroyed.
#include <gtest/gtest.h>

#include "effects/ButtonAlphaState.h"
#include "framework/MessageCenter.h"
#include "framework/MessageID.h"
#include "framework/Messages.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"

namespace {

// A group: a button image with a label, and a hidden second button, under one root.
class ButtonAlphaStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageCenter::Instance().Initialize();
        root = rt::GameObject::Create("Bottom");
        rt::GameObject* button = rt::GameObject::Create("TakeBack", root);
        image = button->AddComponent<rt::Image>();
        image->color = {0.9f, 0.5f, 0.2f, 1};
        label = rt::GameObject::Create("Text", button)->AddComponent<rt::Text>();
        label->color = {1, 1, 1, 1};
        rt::GameObject* hidden = rt::GameObject::Create("MoreOne", root);
        hiddenImage = hidden->AddComponent<rt::Image>();
        hidden->SetActive(false);
        fade = root->AddComponent<ButtonAlphaState>();
        scene.RunStart();
    }
    void Send(bool lit) { MessageCenter::Instance().Send(ButtonsLitMessage{lit}); }

    rt::Scene scene;
    rt::ScopedScene scoped{scene};
    rt::GameObject* root = nullptr;
    rt::Image* image = nullptr;
    rt::Text* label = nullptr;
    rt::Image* hiddenImage = nullptr;
    ButtonAlphaState* fade = nullptr;
};

TEST_F(ButtonAlphaStateTest, DimsToTheCloseRateAndBackKeepingColoursAndHiddenMembers) {
    ASSERT_EQ(fade->Images().size(), 2u);
    ASSERT_EQ(fade->Texts().size(), 1u);
    Send(false);
    EXPECT_FLOAT_EQ(image->color.a, ButtonAlphaState::kDefaultCloseRate);
    EXPECT_FLOAT_EQ(label->color.a, 0.25f);
    EXPECT_FLOAT_EQ(hiddenImage->color.a, 0.25f);
    EXPECT_FLOAT_EQ(image->color.r, 0.9f);
    EXPECT_FLOAT_EQ(image->color.g, 0.5f);
    EXPECT_FLOAT_EQ(image->color.b, 0.2f);
    Send(true);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_FLOAT_EQ(label->color.a, 1.0f);
    EXPECT_FLOAT_EQ(hiddenImage->color.a, 1.0f);
}

TEST_F(ButtonAlphaStateTest, IgnoresOtherNotificationsAndFollowsWhileHidden) {
    fade->closeRate = 0.5f;
    MessageCenter::Instance().Send(GameStartMessage{});
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    // A closed screen's group still follows.
    root->SetActive(false);
    Send(false);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
}

TEST_F(ButtonAlphaStateTest, ADestroyedGroupLeavesTheHub) {
    EXPECT_EQ(MessageCenter::Instance().ObserverCount(MessageID::UI_GAME_BTN_HINT), 1u);
    rt::DestroyImmediate(root);
    EXPECT_EQ(MessageCenter::Instance().ObserverCount(MessageID::UI_GAME_BTN_HINT), 0u);
    Send(false);
}

}  // namespace
