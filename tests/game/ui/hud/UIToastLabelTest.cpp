/*
 * Drives the toast label through a known toast, a change of toast and an unknown type, reading
 * back its text and its two images. The fixture wires the label by hand and leaves it hidden, so
 * each test also shows that ShowToast activates the object.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ui/hud/UIToastLabel.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

class UIToastLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Holds back waking until SetUp ends, when the text and both images are wired and the
        // object is off.
        engine::World::BuildScope scope(engine::World::Current());
        engine::GameObject* object = engine::GameObject::Create("WindowCollect");
        toast = object->AddComponent<UIToastLabel>();
        toast->toastText = engine::GameObject::Create("Text", object)->AddComponent<engine::Text>();
        toast->rageImage = engine::GameObject::Create("Rage", object)->AddComponent<engine::Image>();
        toast->firebreathImage =
            engine::GameObject::Create("Firebreath", object)->AddComponent<engine::Image>();
        object->SetActive(false);
    }
    bool Shown() const { return toast->gameObject()->activeSelf(); }
    bool RageShown() const { return toast->rageImage->gameObject()->activeSelf(); }
    bool FireShown() const { return toast->firebreathImage->gameObject()->activeSelf(); }

    testing_support::TestWorld world;
    // Owned by the world, which is declared before it and made anew for each test.
    UIToastLabel* toast = nullptr;
};

TEST_F(UIToastLabelTest, EachToastShowsItsImageAndCount) {
    toast->ShowToast(UIToastLabel::ToastToShow::Rage);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(toast->toastText->text, "+1 RAGE!");
    EXPECT_TRUE(RageShown());
    EXPECT_FALSE(FireShown());

    // No Hide in between: the new toast itself must switch the previous image off.
    toast->ShowToast(UIToastLabel::ToastToShow::Firebreath, 3);
    EXPECT_EQ(toast->toastText->text, "+3 FIREBREATH!");
    EXPECT_FALSE(RageShown());
    EXPECT_TRUE(FireShown());
    toast->Hide();
    EXPECT_FALSE(Shown());
}

TEST_F(UIToastLabelTest, AnUnknownToastWarnsAndShowsTheOldText) {
    // Leaves a known text and a lit image behind, so the unknown toast below has something old to
    // show.
    toast->ShowToast(UIToastLabel::ToastToShow::Rage, 2);
    toast->Hide();
    engine::LogCapture log;
    toast->ShowToast(static_cast<UIToastLabel::ToastToShow>(7), 5);
    EXPECT_TRUE(log.Contains("Unknown toast type"));
    EXPECT_TRUE(Shown());
    // The count of 5 is dropped with the unknown type; text is left from the earlier toast, but
    // its image is not.
    EXPECT_EQ(toast->toastText->text, "+2 RAGE!");
    EXPECT_FALSE(RageShown());
    EXPECT_FALSE(FireShown());
}

}  // namespace
