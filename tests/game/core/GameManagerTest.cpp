/*
 * Checks the game-wide managers that share one root object: which mode counts as relaxed, how
 * monsters are unlocked and chosen, and what happens when the root is doubled or gone. The fixture
 * builds the root with a single sound and runs a frame, so tests start from a fresh record. They
 * then change the record directly and ask the managers, which read it back. The last tests follow
 * the chosen monster into a level, where a selector shows one child and hides the rest.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/core/LevelDataClass.h"
#include "game/core/MonsterSelector.h"
#include "support/RootObject.h"
#include "support/TestWorld.h"

using namespace Marnivo;
using testing_support::MakeRootObject;
using testing_support::RootData;

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        sound.name = "music";
        sound.clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"theme", 100});
        data.sounds = {sound};
        MakeRootObject(data);
        world.Frame();
    }
    // Both accessors dereference a pointer that is null once the root object is destroyed, so the
    // test that removes the root asks for the instances itself.
    GameManager& manager() { return *GameManager::gm; }
    PersistentDataManager& record() { return *PersistentDataManager::Instance(); }

    testing_support::TestWorld world;
    RootData data;
    Sound sound;
};

TEST_F(GameManagerTest, RelaxedModeOnlyOnTheFirstLevelBelowHard2) {
    struct Case {
        int level;
        LevelModeEnum mode;
        bool relaxed;
    };
    // Both conditions must hold: level 0 is relaxed up to hard1 but not in hard2, and a later
    // level is not relaxed even in free mode.
    const Case cases[] = {{0, LevelModeEnum::free, true},    {0, LevelModeEnum::normal, true},
                          {0, LevelModeEnum::hard1, true},   {0, LevelModeEnum::hard2, false},
                          {1, LevelModeEnum::normal, false}, {2, LevelModeEnum::free, false}};
    for (const Case& c : cases) {
        LevelManager::Instance()->currentLevel = c.level;
        LevelDataClass::levelMode = c.mode;
        EXPECT_EQ(manager().relaxedMode(), c.relaxed) << c.level << " " << ToString(c.mode);
    }
}

TEST_F(GameManagerTest, MonstersUnlockByStarsOnlyOnce) {
    EXPECT_TRUE(record().persistentMonsterData[0].unlocked);  // fresh record: 0 stars unlock monster 0
    EXPECT_FALSE(record().persistentMonsterData[1].unlocked);
    // The result tells whether something was newly unlocked, not whether anything is unlocked, so
    // asking again without new stars gives false.
    EXPECT_FALSE(manager().UpdateMonsterUnlockStatus());
    // Five stars are enough for monster 1 but not for monster 2.
    record().levelData[0].starsEarned = std::vector<bool>(5, true);
    EXPECT_TRUE(manager().UpdateMonsterUnlockStatus());
    EXPECT_TRUE(record().persistentMonsterData[1].unlocked);
    EXPECT_FALSE(record().persistentMonsterData[2].unlocked);
    EXPECT_FALSE(manager().UpdateMonsterUnlockStatus());
}

TEST_F(GameManagerTest, ChangeMonsterRefusesOutOfRangeAndLocked) {
    engine::LogCapture log;
    // With three monsters, -1 and 3 lie just outside the range on either side, while 2 is a valid
    // number that is still locked. The selection must stay at 0 after all three.
    manager().ChangeMonster(-1);
    manager().ChangeMonster(3);
    manager().ChangeMonster(2);
    EXPECT_TRUE(log.Contains("Cannot change monster to -1"));
    EXPECT_TRUE(log.Contains("Cannot change monster to 3"));
    EXPECT_TRUE(log.Contains("Monster 2 not yet unlocked"));
    EXPECT_EQ(record().selectedMonster, 0);
    record().persistentMonsterData[2].unlocked = true;
    manager().ChangeMonster(2);
    EXPECT_EQ(record().selectedMonster, 2);
    EXPECT_EQ(manager().GetMonsterSettings()->name, "Monster2");
}

TEST_F(GameManagerTest, ASecondRootObjectChangesNothing) {
    // Taken from the first root and held by reference, so a restart of the music by the copy would
    // show in its play count.
    auto& source = *PersistentDataManager::Instance()->GetComponent<SoundManager>()->sounds[0].source();
    const int musicStarts = source.playCount();
    record().version_2_0_0 = false;  // would give the bonus again if the version step ran twice
    // Together with the cleared version flag this makes the record look like one from before the
    // version step, so a second run of that step would show up as coins.
    record().timesLaunched = 3;
    engine::LogCapture log;
    engine::Ref<engine::GameObject> copy(MakeRootObject(data));
    // A second frame gives anything that the copy put off the chance to happen before it is
    // checked.
    world.Frame();
    world.Frame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(source.playCount(), musicStarts);
    EXPECT_EQ(record().coinCount, 0);
    EXPECT_FALSE(log.Contains("More than one"));  // a copy of the root goes quietly

    // Unlike a whole root, a single manager added on its own is reported, and at once: no frame
    // runs before the log is read.
    engine::GameObject* stray = engine::GameObject::Create("stray");
    stray->AddComponent<LevelManager>();
    EXPECT_TRUE(log.Contains("More than one LevelManager in the scene"));
}

TEST_F(GameManagerTest, MissingManagersAreReported) {
    engine::Destroy(GameManager::gm->gameObject());
    // Destruction takes effect during the frame, so the instances are asked for after it.
    world.Frame();
    engine::LogCapture log;
    EXPECT_EQ(PersistentDataManager::Instance(), nullptr);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(
        log.Contains("PersistentDataManager not present in the scene. Please add GameManager object"));
    EXPECT_TRUE(log.Contains("SoundManager not present in the scene. Please add GameManager object"));
}

TEST_F(GameManagerTest, ALevelShowsTheSelectedMonsterFromItsFirstFrameUnasked) {
    struct Case {
        int32_t stored;
        size_t shown;
    };
    // The first number is the one stored and the second the child shown. With three children 1 and
    // 2 are taken as they are, while 3 and -1 fall back to the first child.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.stored);
        record().selectedMonster = c.stored;  // as read from disk, out of range included
        engine::GameObject* selectorObject;
        {
            engine::World::BuildScope scope(engine::World::Current());  // as a scene is built
            selectorObject = engine::GameObject::Create("Monsters");
            // The selector is added before it has any children. It can still choose among them
            // because the scope ends after they are made.
            selectorObject->AddComponent<MonsterSelector>();
            for (int i = 0; i < 3; ++i)
                engine::GameObject::Create("Monster" + std::to_string(i), selectorObject)->SetActive(false);
        }
        // Read without running a frame, as the right monster must be there from the very first
        // one.
        const std::vector<engine::GameObject*> children = selectorObject->children();
        for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i]->activeSelf(), i == c.shown) << i;
        engine::Destroy(selectorObject);
        // Lets the old selector go before the next case builds its own.
        world.Frame();
    }
}

TEST_F(GameManagerTest, SelectorKeepsOnlyTheSelectedMonsterActive) {
    engine::GameObject* selectorObject = engine::GameObject::Create("Monsters");
    selectorObject->AddComponent<MonsterSelector>();
    // These children start active, so the selector has to switch two of them off and not just one
    // on.
    for (int i = 0; i < 3; ++i) engine::GameObject::Create("Monster" + std::to_string(i), selectorObject);
    // ChangeMonster would refuse a locked monster.
    record().persistentMonsterData[1].unlocked = true;
    manager().ChangeMonster(1);
    engine::GameObject* player = MonsterSelector::Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "Monster1");
    EXPECT_FALSE(selectorObject->children()[0]->activeSelf());
    EXPECT_TRUE(selectorObject->children()[1]->activeSelf());
    EXPECT_FALSE(selectorObject->children()[2]->activeSelf());

    engine::LogCapture log;
    // With the selector switched off no monster counts as alive, although Monster1 itself is still
    // marked as active.
    selectorObject->SetActive(false);
    EXPECT_EQ(MonsterSelector::Player(), nullptr);
    EXPECT_TRUE(log.Contains("Player is not alive"));
}

}  // namespace
