/*
 * Checks the HUD's message box and info label on small objects wired by hand instead of the built
 * HUD. Each object is switched off before the widget is used, so a test passes only if the widget
 * activates its own object as well as setting the text.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/ui/hud/UIInfoLabel.h"
#include "game/ui/hud/UIMessage.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

TEST(UIMessageTest, TheMessageButtonTradesTheMessageForTheMonsterScreen) {
    testing_support::TestWorld world;
    engine::GameObject* object = engine::GameObject::Create("Message");
    auto* message = object->AddComponent<UIMessage>();
    message->text = engine::GameObject::Create("Text", object)->AddComponent<engine::Text>();
    engine::GameObject* monsterScreen = engine::GameObject::Create("GUIMonsterScreen");
    // Starts off, so finding it active at the end proves that ShowNewMonster opened it.
    monsterScreen->SetActive(false);
    message->GUIMonsterScreen = monsterScreen;
    object->SetActive(false);

    message->ShowMessage("New Monster Unlocked");
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(message->text->text, "New Monster Unlocked");
    // One call does both halves of the trade: the message closes and the monster screen opens.
    message->ShowNewMonster();
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(monsterScreen->activeSelf());
}

TEST(UIInfoLabelTest, ShowsTheGivenTextUntilHidden) {
    testing_support::TestWorld world;
    engine::GameObject* object = engine::GameObject::Create("WindowInfo");
    auto* label = object->AddComponent<UIInfoLabel>();
    label->infoText = engine::GameObject::Create("Text", object)->AddComponent<engine::Text>();
    object->SetActive(false);
    label->ShowInfo("Well Done!\nGet ready for enemy assault");
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(label->infoText->text, "Well Done!\nGet ready for enemy assault");
    label->Hide();
    EXPECT_FALSE(object->activeSelf());
}

}  // namespace
