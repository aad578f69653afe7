/*
 * Exercises the sound manager through a root object built from small hand-made data, checking
 * engine audio sources and captured log text rather than real audio. The fixture supplies three
 * global sounds plus a monster whose own list overrides one of them, runs one frame, then keeps
 * pointers to the two managers. Muting is driven in two steps throughout: the flag on the saved
 * record is changed first, then ToggleMute applies it. The last test does without the fixture,
 * because it needs a manager that has not been initialised.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "support/RootObject.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

// The clip is called name + ".clip", so a test can tell by clip name which entry was played.
Sound MakeSound(const std::string& name, float length, float volumeFluctuation = 0) {
    Sound sound;
    sound.name = name;
    sound.clip = std::make_shared<engine::AudioClip>(engine::AudioClip{name + ".clip", length});
    sound.volumeFluctuation = volumeFluctuation;
    return sound;
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.sounds = {MakeSound("music", 100), MakeSound("Click", 0.2f), MakeSound("Monster_Rage", 1, 0.3f)};
        Sound ownRage = MakeSound("Monster_Rage", 2);
        // Replaces the default clip, since both Monster_Rage entries would otherwise carry the
        // clip name "Monster_Rage.clip" and could not be told apart.
        ownRage.clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"roar-of-monster1", 2});
        data.monsters[1].sounds = {ownRage, MakeSound("Roar", 1)};
        root = testing_support::MakeRootObject(data);
        world.Frame();
        sounds = SoundManager::Instance();
        record = PersistentDataManager::Instance();
    }
    // Indexes follow the order of data.sounds in SetUp: 0 is music, 1 is Click, 2 is Monster_Rage.
    engine::AudioSource& SourceOf(int index) { return *sounds->sounds[index].source(); }

    testing_support::TestWorld world;
    testing_support::RootData data;
    engine::GameObject* root = nullptr;
    SoundManager* sounds = nullptr;
    PersistentDataManager* record = nullptr;
};

TEST_F(SoundManagerTest, EachSoundGetsItsOwnSourceAndMusicStartsOnce) {
    EXPECT_NE(root->FindChild("Sound0_music"), nullptr);
    EXPECT_NE(root->FindChild("Sound2_Monster_Rage"), nullptr);
    EXPECT_TRUE(SourceOf(0).isPlaying());
    EXPECT_TRUE(SourceOf(0).loop);
    EXPECT_EQ(SourceOf(0).playCount(), 1);
}

TEST_F(SoundManagerTest, MutedRequestsDoNothingAndUnmutingRestartsTheMusic) {
    record->soundMuted = true;
    sounds->ToggleMute();
    EXPECT_FALSE(SourceOf(0).isPlaying());
    // Capture begins after the first toggle, so the empty log below speaks only for the two muted
    // requests.
    engine::LogCapture log;
    sounds->Play("Click");
    sounds->PlayMusic("music");
    EXPECT_EQ(SourceOf(1).oneShotCount(), 0);
    EXPECT_TRUE(log.Empty());
    record->soundMuted = false;
    sounds->ToggleMute();
    EXPECT_TRUE(log.Contains("Trying to restore music"));
    EXPECT_TRUE(log.Contains("Music restarted"));
    EXPECT_TRUE(SourceOf(0).isPlaying());
}

TEST_F(SoundManagerTest, UnknownNamesWarnAndPlayNothing) {
    engine::LogCapture log;
    sounds->Play("Trumpet");
    EXPECT_TRUE(log.Contains("SoundManager: No sound found (Trumpet)"));
}

TEST_F(SoundManagerTest, TheSelectedMonstersSoundPlaysThroughTheGlobalSource) {
    record->persistentMonsterData[1].unlocked = true;
    GameManager::gm->ChangeMonster(1);
    engine::LogCapture log;
    sounds->Play("Monster_Rage");
    EXPECT_EQ(SourceOf(2).lastOneShot()->name, "roar-of-monster1");
    sounds->Play("Roar");  // no global sound of that name: silently nothing
    EXPECT_TRUE(log.Empty());
}

TEST_F(SoundManagerTest, OverlappingPlaysKeepTheFirstDraw) {
    sounds->Play("Monster_Rage");
    const float drawn = SourceOf(2).volume;
    // With a fluctuation of 0.3 around 0.5 the draw lies between 0.2 and 0.8; the extra 1e-6
    // absorbs float rounding.
    EXPECT_NEAR(drawn, 0.5f, 0.3f + 1e-6f);
    for (int i = 0; i < 5; ++i) sounds->Play("Monster_Rage");
    EXPECT_EQ(SourceOf(2).volume, drawn);
    // One play before the loop and five inside it make six one-shots, all at the first volume.
    EXPECT_EQ(SourceOf(2).oneShotCount(), 6);
    sounds->Stop("Monster_Rage");
    EXPECT_FALSE(SourceOf(2).isPlaying());
}

TEST_F(SoundManagerTest, MuteRequestsFromOtherThreadsAreServedHalfASecondApart) {
    std::thread other([&] {
        for (int i = 0; i < 3; ++i) sounds->ToggleMuteFromAnotherThread();
    });
    // Joining before any frame runs means all three requests are already waiting when the first
    // one is served.
    other.join();
    engine::LogCapture log;
    engine::Time::SetTimeScale(0);  // real-time loop: a paused game still serves them
    world.Run(0.51);
    EXPECT_EQ(log.Count("Trying to restore music"), 1);
    world.Run(0.5);
    EXPECT_EQ(log.Count("Trying to restore music"), 2);
    world.Run(0.5);
    EXPECT_EQ(log.Count("Trying to restore music"), 3);
    // Two further seconds leave room for four more servings, so a count still at 3 shows that
    // nothing is repeated.
    world.Run(2);
    EXPECT_EQ(log.Count("Trying to restore music"), 3);
}

TEST(SoundManagerBeforeInitTest, RequestsBeforeInitialisationWarn) {
    testing_support::TestWorld world;
    engine::GameObject* object = engine::GameObject::Create("holder");
    // Deactivated before the component is added, which keeps the manager from waking.
    object->SetActive(false);
    auto* manager = object->AddComponent<SoundManager>();  // never woken
    engine::LogCapture log;
    manager->Play("Click");
    EXPECT_TRUE(log.Contains("SoundManager: Not inited (Click)"));
}

}  // namespace
