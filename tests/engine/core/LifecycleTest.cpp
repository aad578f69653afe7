/*
 * Records the hooks that behaviours receive and compares the journal with the expected sequence,
 * from waking through the frame passes to teardown. Most tests build objects, trigger a change
 * through SetActive, SetEnabled, Destroy or a scene teardown, and step the world, since Start, the
 * updates and queued destruction wait for a frame. Ref variables show whether an object is really
 * gone, and the last tests cover lookups, stale references and reparenting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Lives at namespace scope so that every hook can reach it. Its entries would carry over from one
// test to the next, which is why SetUp clears it.
std::vector<std::string> journal;

class Recorder : public Behaviour {
public:
    // Read when a hook runs, not when the component is made. On an active object AddComponent has
    // already run Awake and OnEnable before the caller can set a label, so those two entries say
    // "r". Under an inactive parent the label can be set first.
    std::string label = "r";
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

// Reads a sibling in Awake: only works when the whole object is built first.
class NeedsSibling : public Behaviour {
public:
    bool sawSibling = false;
    void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
};

class Spawner : public Behaviour {
public:
    void Update() override {
        if (!spawned) spawned = GameObject::Create("late")->AddComponent<Recorder>();
    }
    Recorder* spawned = nullptr;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    testing_support::TestWorld world;
};

TEST_F(LifecycleTest, HooksRunInOrderThroughALife) {
    GameObject* object = GameObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>();
    Ref<Recorder> ref(recorder);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

    world.Frame();
    world.Frame();
    // Start comes once, in the first frame and ahead of the first Update; the second frame adds an
    // Update alone.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));

    journal.clear();
    object->SetActive(false);
    world.Frame();
    object->SetActive(true);
    // The frame spent inactive adds no Update, and coming back repeats OnEnable but not Awake.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));

    journal.clear();
    Destroy(object);
    EXPECT_TRUE(ref);  // gone only at the end of the frame
    world.Frame();
    EXPECT_FALSE(ref);
    // Destroy only queues the object, so it still gets this frame's Update before it is disabled
    // and destroyed.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Update", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, AnObjectThatNeverBecomesActiveNeverWakes) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child is not switched off itself; an inactive parent is enough to keep it from waking.
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>();
    world.Frame();
    EXPECT_TRUE(journal.empty());
    Destroy(parent);
    world.Frame();
    EXPECT_TRUE(journal.empty());  // no OnDestroy for what never woke
}

TEST_F(LifecycleTest, ActivatingAParentWakesItsChildren) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject::Create("child", parent)->AddComponent<Recorder>();
    // The child's Awake and OnEnable run inside this call, and the frame after it adds Start and
    // Update.
    parent->SetActive(true);
    world.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

// A hook that switches another object on wakes it at once; the switch it ran in then carries on.
TEST_F(LifecycleTest, AHookMaySwitchAnotherObjectOnInTheMiddleOfASwitch) {
    class SwitchesOn : public Recorder {
    public:
        GameObject* other = nullptr;
        void OnEnable() override {
            Recorder::OnEnable();
            other->SetActive(true);
        }
    };
    GameObject* other = GameObject::Create("other");
    other->SetActive(false);
    GameObject::Create("otherChild", other)->AddComponent<Recorder>()->label = "otherChild";
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* first = GameObject::Create("first", parent)->AddComponent<SwitchesOn>();
    first->label = "first";
    // Must be set before the parent is switched on, because OnEnable uses other without a check.
    // The inactive parent is what leaves time for it.
    first->other = other;
    GameObject::Create("second", parent)->AddComponent<Recorder>()->label = "second";
    parent->SetActive(true);
    // Waking goes object by object: each gets Awake and OnEnable together before the next one is
    // touched. otherChild therefore wakes completely inside first's OnEnable, and second follows
    // once that call has returned.
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Awake", "first.OnEnable", "otherChild.Awake",
                                                 "otherChild.OnEnable", "second.Awake", "second.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButStartsOnlyOnceEnabled) {
    GameObject* object = GameObject::Create("a");
    Recorder* recorder;
    {
        // Holds the hooks back until the scope closes, so the behaviour is already disabled when
        // it wakes. Without the scope AddComponent would run OnEnable at once, before
        // SetEnabled(false) is reached.
        World::BuildScope scope(World::Current());
        recorder = object->AddComponent<Recorder>();
        recorder->SetEnabled(false);
    }
    world.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake"}));
    recorder->SetEnabled(true);
    world.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, PrefabCopiesAreWholeBeforeAnyAwake) {
    Prefab prefab("thing", [](GameObject& root) {
        // Added ahead of the Recorder it looks for. If Awake ran as each component was added, it
        // would find no sibling and sawSibling would stay false.
        root.AddComponent<NeedsSibling>();
        root.AddComponent<Recorder>();
    });
    GameObject* copy = Instantiate(prefab, Vector3(1, 2, 3), IdentityRotation());
    EXPECT_TRUE(copy->GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(copy->name(), "thing(Clone)");
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
    auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
    world.Frame();
    // Awake and OnEnable ran under the default label inside the spawner's Update. The journal
    // holds nothing more, so the new behaviour had neither Start nor Update in that frame.
    spawner->spawned->label = "late";
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    world.Frame();
    EXPECT_EQ(journal.back(), "late.Update");
}

// Its Update comes from Recorder: it must still take part in the update pass.
class InheritsUpdate : public Recorder {};

// Only LateUpdate: it stays out of the other passes.
class LateOnly : public Behaviour {
public:
    std::string label;
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
};

// The passes run in the order the behaviours were created, whatever was switched off and on or
// destroyed in between: runs stay repeatable and the order can be read from the code that builds.
TEST_F(LifecycleTest, FramePassesRunInCreationOrder) {
    std::vector<Recorder*> recorders;
    for (const char* label : {"a", "b", "c", "d"}) {
        recorders.push_back(GameObject::Create(label)->AddComponent<Recorder>());
        recorders.back()->label = label;
    }
    auto* late = GameObject::Create("late")->AddComponent<LateOnly>();
    late->label = "late";
    world.Frame();
    // b leaves the passes for a frame while a goes for good. Once b is enabled again it must run
    // ahead of c and d, not behind them as a newcomer would.
    recorders[1]->SetEnabled(false);
    Destroy(recorders[0]->gameObject());
    world.Frame();
    recorders[1]->SetEnabled(true);
    auto* inherited = GameObject::Create("e")->AddComponent<InheritsUpdate>();
    inherited->label = "e";
    world.Frame();  // e starts
    journal.clear();
    world.Frame();
    // late was created before e but comes last, because the LateUpdate pass follows the whole
    // Update pass. Creation order holds within a pass.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"b.Update", "c.Update", "d.Update", "e.Update", "late.LateUpdate"}));
}

// A hook that tears its scene down at once frees behaviours the running pass has yet to reach.
TEST_F(LifecycleTest, APassSkipsBehavioursDestroyedAtOnceDuringIt) {
    class SceneBreaker : public Behaviour {
    public:
        void Update() override {
            journal.push_back("breaker.Update");
            // This takes down the scene that holds the breaker itself, so nothing in the body
            // comes after the call.
            World::Current().DestroySceneNow(gameObject()->sceneId());
        }
    };
    // Created before the victim, so its Update comes first and the victim is still waiting for its
    // own when the scene goes.
    GameObject::Create("breaker")->AddComponent<SceneBreaker>();
    GameObject* parent = GameObject::Create("parent");
    GameObject::Create("victim", parent)->AddComponent<Recorder>()->label = "victim";
    journal.clear();
    world.Frame();
    // The victim's Start precedes the breaker's Update although the victim was created later:
    // pending starts run before the update pass. Its own Update is missing because the pass
    // skipped it.
    EXPECT_EQ(journal, (std::vector<std::string>{"victim.Start", "breaker.Update", "victim.OnDisable",
                                                 "victim.OnDestroy"}));
    world.Frame();
    EXPECT_TRUE(World::Current().objects().empty());
}

TEST_F(LifecycleTest, DestroyReactionsMayDestroyMore) {
    class Chain : public Behaviour {
    public:
        GameObject* next = nullptr;
        // Queues another object while the queue is being worked off. The test runs a single frame,
        // so that object has to go in the same round.
        void OnDestroy() override { Destroy(next); }
    };
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    Ref<GameObject> secondRef(second);
    first->AddComponent<Chain>()->next = second;
    Destroy(first);
    world.Frame();
    EXPECT_FALSE(secondRef);
}

// Each object's behaviours retire in component order; then its children, from the last to the first.
TEST_F(LifecycleTest, ATornDownHierarchyRetiresParentsFirstAndChildrenLastToFirst) {
    GameObject* root = GameObject::Create("root");
    GameObject* first = GameObject::Create("first", root);
    GameObject* second = GameObject::Create("second", root);
    GameObject* below = GameObject::Create("below", second);
    for (GameObject* object : {root, first, second, below})
        object->AddComponent<Recorder>()->label = object->name();
    // A second recorder on the same object, to show that a component's OnDisable and OnDestroy
    // both run before the next component's turn.
    root->AddComponent<Recorder>()->label = "root2";
    world.Frame();
    journal.clear();
    Destroy(first);  // queued first: it goes before its parent's teardown reaches it
    Destroy(root);
    // Works off the queue right here instead of at the end of a frame, so no Update entries get
    // into the journal.
    World::Current().FlushDestroyed();
    EXPECT_EQ(journal, (std::vector<std::string>{"first.OnDisable", "first.OnDestroy", "root.OnDisable",
                                                 "root.OnDestroy", "root2.OnDisable", "root2.OnDestroy",
                                                 "second.OnDisable", "second.OnDestroy", "below.OnDisable",
                                                 "below.OnDestroy"}));
    EXPECT_TRUE(World::Current().objects().empty());
}

// A hook that takes another scene down at once, in the middle of a teardown, leaves both whole.
TEST_F(LifecycleTest, AHookMayTearDownAnotherSceneInTheMiddleOfATeardown) {
    class OtherSceneBreaker : public Recorder {
    public:
        int otherScene = 0;
        void OnDestroy() override {
            // Written to the journal first, so that the breaker's own entry stands ahead of those
            // from the scene it takes down.
            Recorder::OnDestroy();
            World::Current().DestroySceneNow(otherScene);
        }
    };
    World& current = World::Current();
    // Objects created from here on belong to scene 7, until the target is set back to 0 for root
    // and its child.
    current.SetTargetScene(7);
    GameObject* other = GameObject::Create("other");
    GameObject::Create("otherChild", other)->AddComponent<Recorder>()->label = "otherChild";
    // Added after the child's recorder, yet other retires first: teardown follows the hierarchy,
    // not the order in which components were made.
    other->AddComponent<Recorder>()->label = "other";
    current.SetTargetScene(0);
    GameObject* root = GameObject::Create("root");
    auto* breaker = root->AddComponent<OtherSceneBreaker>();
    breaker->label = "breaker";
    breaker->otherScene = 7;
    GameObject::Create("child", root)->AddComponent<Recorder>()->label = "child";
    world.Frame();
    journal.clear();
    current.DestroySceneNow(0);
    // Scene 7 goes completely between breaker.OnDestroy and child.OnDisable; then the outer
    // teardown picks up where it was.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"breaker.OnDisable", "breaker.OnDestroy", "other.OnDisable",
                                        "other.OnDestroy", "otherChild.OnDisable", "otherChild.OnDestroy",
                                        "child.OnDisable", "child.OnDestroy"}));
    EXPECT_TRUE(current.objects().empty());
}

TEST_F(LifecycleTest, DelayedDestroyFollowsGameTime) {
    Ref<GameObject> object(GameObject::Create("debris"));
    Destroy(object.get(), 1.0f);
    world.Run(0.9);
    EXPECT_TRUE(object);
    Time::SetTimeScale(0);
    world.Run(5);
    EXPECT_TRUE(object);
    Time::SetTimeScale(1);
    // The 5 s at scale zero don't count, so the object has lived 0.9 + 0.2 = 1.1 s of game time,
    // past its delay of 1 s.
    world.Run(0.2);
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, LookupsWalkChildrenAndParents) {
    GameObject* root = GameObject::Create("root");
    GameObject* middle = GameObject::Create("middle", root);
    GameObject* leaf = GameObject::Create("leaf", middle);
    auto* onLeaf = leaf->AddComponent<Recorder>();
    auto* onRoot = root->AddComponent<NeedsSibling>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onLeaf);
    EXPECT_EQ(leaf->GetComponentInParent<NeedsSibling>(), onRoot);
    EXPECT_EQ(root->FindChild("middle/leaf"), leaf);
    // A path is followed step by step from the object's direct children; a bare name isn't
    // searched for deeper down.
    EXPECT_EQ(root->FindChild("leaf"), nullptr);
    middle->SetActive(false);
    // leaf is hidden because its parent is inactive. Passing true, as below, includes inactive
    // objects.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), onLeaf);
    EXPECT_EQ(GameObject::Find("leaf"), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(true), onLeaf);
}

TEST_F(LifecycleTest, RefsOfAnEarlierRunStayEmpty) {
    Ref<GameObject> stale;
    {
        testing_support::TestWorld first;
        stale = GameObject::Create("old");
    }
    testing_support::TestWorld second;
    // New objects can take over handles that the old run has freed. The stale reference must stay
    // empty even then, rather than pick up one of these.
    for (int i = 0; i < 10; ++i) GameObject::Create("new");
    EXPECT_FALSE(stale);
}

TEST_F(LifecycleTest, ChildKeepsWorldPlaceWhenReparented) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    GameObject* child = GameObject::Create("child");
    child->transform()->SetPosition({10, 0, 5});
    child->SetParent(parent);
    // The child is at a world offset of (0, 0, 5) from its parent. After the parent's quarter turn
    // its right points along world -z, so that offset reads as -5 on the local x axis.
    EXPECT_NEAR(child->transform()->localPosition().x, -5, 1e-4);
    EXPECT_NEAR(child->transform()->position().z, 5, 1e-4);
    // A quarter turn about y takes forward to the right.
    EXPECT_NEAR(parent->transform()->forward().x, 1, 1e-5);
}

}  // namespace
