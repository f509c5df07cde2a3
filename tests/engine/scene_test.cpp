/*
 * Runs a real engine frame by frame and checks when components, nodes, timed calls and sequences
 * come to life, pause and go. Small components write down what happens to them, in a journal or in
 * counters that belong to the test. A test builds its scene inside Open, moves time on with Frames
 * and then compares the record. Removing a node and loading a scene are requests that wait for a
 * frame to pass, so a test looks for their outcome only after Frames.
 */
#include "engine/scene/scene.h"

#include "engine/engine.h"
#include "engine_fixture.h"

namespace {

/// Writes each call that it gets into a shared journal, as "name:Handler".
class Recorder : public Component {
public:
    // The journal is held by reference and written to even by Destroyed, so it must outlive the
    // scene.
    Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

private:
    void Note(const char* what) { journal_.push_back(name_ + ":" + what); }
    void Created() override { Note("Created"); }
    void Enabled() override { Note("Enabled"); }
    void Started() override { Note("Started"); }
    void Frame() override { Note("Frame"); }
    void Disabled() override { Note("Disabled"); }
    void Destroyed() override { Note("Destroyed"); }

    std::vector<std::string>& journal_;
    std::string name_;
};

using Journal = std::vector<std::string>;

TEST_F(EngineTest, ComponentsLiveInTheOrderOfBuilding) {
    Journal journal;
    Node* hidden = nullptr;
    Scene& scene = Open([&](Scene& scene) {
        Node& a = scene.world.Child("a");
        a.Add<Recorder>(journal, "a");
        // A template is whole before any of its parts is created: the child's recorder sees its sibling.
        a.Child("b").Add<Recorder>(journal, "b");
        hidden = &scene.world.Child("c");
        hidden->Add<Recorder>(journal, "c");
        hidden->Hide();
    });
    // Nothing from c: it was hidden while still being built, which holds back even Created.
    EXPECT_EQ(journal, (Journal{"a:Created", "a:Enabled", "b:Created", "b:Enabled"}));

    journal.clear();
    Frames(1);
    // Started waits for the first frame, and runs for both components before either gets its
    // Frame.
    EXPECT_EQ(journal, (Journal{"a:Started", "b:Started", "a:Frame", "b:Frame"}));

    journal.clear();
    hidden->Show();  // Created when first shown.
    Frames(1);
    // The late c catches up on all its stages ahead of the others' Frame calls, then takes its
    // turn last, as the last one built.
    EXPECT_EQ(journal, (Journal{"c:Created", "c:Enabled", "c:Started", "a:Frame", "b:Frame", "c:Frame"}));

    journal.clear();
    scene.world.Find("a")->Destroy();  // Takes effect at the end of the frame.
    EXPECT_TRUE(journal.empty());
    Frames(1);
    // A doomed node still gets the Frame of its last frame. Then the parent goes before the child,
    // each one disabled and destroyed before the next is touched.
    EXPECT_EQ(journal,
              (Journal{"a:Frame", "b:Frame", "c:Frame", "a:Disabled", "a:Destroyed", "b:Disabled", "b:Destroyed"}));
    EXPECT_EQ(scene.world.Find("a"), nullptr);
    EXPECT_TRUE(errors.empty());

    journal.clear();
    Close();  // Last built goes first.
    EXPECT_EQ(journal, (Journal{"c:Frame", "c:Disabled", "c:Destroyed"}));
}

/// Takes something down from inside one of its handlers.
class Wrecker : public Component {
public:
    enum class Target { Itself, Parent, Scene };
    enum class From { Frame, Timer, Sequence, Destroyed };

    Wrecker(Target target, From from, int& after) : target_(target), from_(from), after_(after) {}

private:
    void Started() override {
        if (from_ == From::Timer) After("wreck", 0.05f, [this] { Wreck(); });
        if (from_ == From::Sequence) Run("wreck", Go());
    }
    void Frame() override {
        // Asks for the wreck in every frame that the component lives to see, so a count of 1
        // proves that no second frame came.
        if (from_ == From::Frame) Wreck();
    }
    void Destroyed() override {
        // Builds on the parent while this node is being taken down. The new Wrecker would raise
        // the count in its first Frame, so a count of 0 shows that it never got one.
        if (from_ == From::Destroyed) node().Parent()->Child("late").Add<Wrecker>(target_, From::Frame, after_);
    }
    Sequence Go() {
        // Puts the wreck in a resumed sequence instead of in Started.
        co_await NextFrame();
        Wreck();
        co_await Seconds(0.1f);
        ++after_;  // Must never run: the node is gone.
    }
    void Wreck() {
        switch (target_) {
            case Target::Itself: node().Destroy(); break;
            case Target::Parent: node().Parent()->Destroy(); break;
            case Target::Scene: Engine::Get().LoadScene("other"); break;
        }
        ++after_;  // Removal comes at the end of the frame, so the handler may finish.
    }

    Target target_;
    From from_;
    int& after_;
};

TEST_F(EngineTest, AComponentMayTakeDownItselfItsParentOrTheSceneFromAnyHandler) {
    using T = Wrecker::Target;
    using F = Wrecker::From;
    for (T target : {T::Itself, T::Parent, T::Scene}) {
        for (F from : {F::Frame, F::Timer, F::Sequence}) {
            SCOPED_TRACE(testing::Message() << "target " << int(target) << ", from " << int(from));
            // Each round has its own count, and Close ends the scene before the count that its
            // Wrecker refers to goes out of scope.
            int after = 0;
            Scene& scene = Open([&](Scene& scene) {
                Node& parent = scene.world.Child("parent");
                parent.Child("wrecker").Add<Wrecker>(target, from, after);
                parent.Child("bystander");
            });
            Frames(20);
            // 0 would mean that the handler was cut short, 2 that the component or its sequence
            // went on afterwards. Twenty frames, a third of a second, leave time for the 0.05 and
            // 0.1 second waits.
            EXPECT_EQ(after, 1);
            if (target == T::Scene) {
                EXPECT_EQ(engine.scene()->name, "other");
            } else {
                EXPECT_EQ(&scene, engine.scene());
                EXPECT_EQ(scene.world.Find("wrecker"), nullptr);
                // The bystander shares the parent, so it goes with the parent but must survive
                // when the wrecker removes only itself.
                EXPECT_EQ(scene.world.Find("bystander") == nullptr, target == T::Parent);
            }
            EXPECT_TRUE(errors.empty());
            Close();
        }
    }
}

TEST_F(EngineTest, AFarewellThatBuildsOnADoomedNodeGoesWithIt) {
    int after = 0;
    Scene& scene = Open([&](Scene& scene) {
        scene.world.Child("parent").Child("wrecker").Add<Wrecker>(Wrecker::Target::Itself, Wrecker::From::Destroyed,
                                                                  after);
    });
    scene.world.Find("parent")->Destroy();
    Frames(3);
    EXPECT_EQ(scene.world.Find("parent"), nullptr);
    EXPECT_EQ(after, 0);
    Close();
}

// Uses its Ref without a check, so that Frame runs into an empty one once the node is gone.
class Holder : public Component {
public:
    Ref<Node> kept;
    void Frame() override { kept->name = "touched"; }
};

TEST_F(EngineTest, AnEmptyRefEndsTheHandlerWithALoggedError) {
    Holder* holder = nullptr;
    Scene& scene = Open([&](Scene& scene) {
        holder = &scene.world.Child("holder").Add<Holder>();
        holder->kept = scene.world.Child("kept");
    });
    // The node lasts until the end of the next frame, so that frame's handler still finds it and
    // logs nothing. Only the second frame meets the empty Ref.
    scene.world.Find("kept")->Destroy();
    Frames(1);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(holder->kept);
    Frames(1);
    ASSERT_EQ(errors.size(), 1U);
}

/// Counts timed calls and sequences, in game time and in frames.
class Ticker : public Component {
public:
    int ticks = 0, frames = 0, steps = 0;

private:
    void Started() override {
        Every("tick", 0.1f, 0.1f, [this] { ++ticks; });
        Run("frames", CountFrames());
    }
    void PhysicsStep() override { ++steps; }
    Sequence CountFrames() {
        // Has no end of its own: it counts one per frame for as long as the sequence is allowed to
        // run.
        for (;;) {
            co_await NextFrame();
            ++frames;
        }
    }
};

TEST_F(EngineTest, TimeScaleZeroStopsGameTimeButNotFrames) {
    Ticker* ticker = nullptr;
    Open([&](Scene& scene) { ticker = &scene.world.Child("ticker").Add<Ticker>(); });
    // Just over one second: ten ticks of 0.1 seconds, and fifty physics steps of 0.02 seconds.
    Frames(61);
    EXPECT_EQ(ticker->ticks, 10);
    EXPECT_EQ(ticker->steps, 50);

    Clock::SetScale(0);
    const int ticks = ticker->ticks, steps = ticker->steps, frames = ticker->frames;
    Frames(60);
    EXPECT_EQ(ticker->ticks, ticks);
    EXPECT_EQ(ticker->steps, steps);
    EXPECT_EQ(ticker->frames, frames + 60);
    EXPECT_FLOAT_EQ(Clock::Delta(), 0);
    EXPECT_FLOAT_EQ(Clock::UnscaledDelta(), kFrame);

    Clock::SetScale(1);
    Frames(6);
    EXPECT_EQ(ticker->ticks, ticks + 1);
    Frames(1, 10);  // A long stall counts as a short frame.
    EXPECT_FLOAT_EQ(Clock::Delta(), Engine::kLongestFrame);
}

TEST_F(EngineTest, HiddenNodesPauseSequencesButNotTimedCalls) {
    Ticker* ticker = nullptr;
    Scene& scene = Open([&](Scene& scene) { ticker = &scene.world.Child("ticker").Add<Ticker>(); });
    Frames(6);
    scene.world.Find("ticker")->Hide();
    const int ticks = ticker->ticks, frames = ticker->frames;
    // Thirty frames are half a second, which is five ticks, while the paused sequence counts none.
    Frames(30);
    EXPECT_EQ(ticker->frames, frames);
    EXPECT_EQ(ticker->ticks, ticks + 5);
}

TEST_F(EngineTest, ScenesLoadByNameInAnyLetterCase) {
    Open([](Scene&) {});
    engine.LoadScene("OTHER");
    Frames(1);
    EXPECT_EQ(engine.scene()->name, "other");
    // An unknown name leaves the present scene in place and logs one error.
    engine.LoadScene("nowhere");
    Frames(1);
    EXPECT_EQ(engine.scene()->name, "other");
    EXPECT_EQ(errors.size(), 1U);
}

}  // namespace
