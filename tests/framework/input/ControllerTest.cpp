// The input kit's readings from keys and from the touch stick and button, through real key and
// pointer events on the headless host, and the stick image the drag shows.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/resources/Resources.h"
#include "engine/services/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTree.h"
#include "input/GameController.h"
#include "input/HowTo.h"
#include "input/TouchController.h"
#include "input/ControllerTemplate.h"

using namespace engine;
using namespace GameInputController;
using Direction = GameController::Direction;
using Action = GameController::Action;
using Handle = TouchController::Handle;

namespace {

// What the player sees of the stick: nothing, the image without a direction, or the direction
// image, which is also turned.
enum class Stick { Hidden, AtRest, Pointing };

// A scene with the input kit on a canvas, ready to take events. The host is a member with an
// initialiser, so it exists before the constructor body creates the first object.
struct Kit {
    explicit Kit(Handle handle, bool active = true, TouchController::Trigger trigger = TouchController::Trigger::Enabled) {
        Resources::SetRoot(PD_ASSETS_DIR);
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        // The reference resolution equals the host's screen, so one canvas unit is one pixel and
        // places in the tests can be compared with pointer positions directly.
        canvas.AddComponent<CanvasScaler>().referenceResolution = {1920, 1080};
        canvas.AddComponent<GraphicRaycaster>();
        controller = &CreateGameController(&canvas.transform, active);
        touch = controller->touchController.Get();
        // The handle and the trigger are set before the first step, so the touch controller has
        // them when it starts; the test of unused areas relies on this.
        touch->handle = handle;
        touch->trigger = trigger;
        host.Step();
    }

    // Queues a key press that the next step delivers. No release is ever sent, so the key stays
    // held for the rest of the test.
    void Hold(Key key) {
        InputEvent down;
        down.type = InputEvent::Type::KeyDown;
        down.key = key;
        host.Queue(down);
    }

    // Walks down by child index: the first child of the controller, then the stick area (0) or the
    // button area (1), then the image inside it. Only the first letter of the name is looked at,
    // so "Stick" picks the stick and other names the button. A change in the order of the children
    // in the template has to be followed here.
    Image& Skin(const char* area) const {
        return *GameObject::Find("GameController")->transform.GetChild(0).gameObject.transform.GetChild(
            area[0] == 'S' ? 0 : 1).GetChild(0).gameObject.GetComponent<Image>();
    }

    Stick StickShown() const {
        Image& skin = Skin("Stick");
        // Asked before the sprite, because a hidden image may still carry the sprite of an earlier
        // drag.
        if (!skin.gameObject.ActiveInHierarchy()) return Stick::Hidden;
        return skin.sprite == touch->spriteHandleDirection ? Stick::Pointing : Stick::AtRest;
    }

    // The middle of the image in screen pixels, the same space as the pointer positions. A missing
    // rectangle fails the test but does not stop it.
    Vec2 SkinCentre(const char* area) const {
        Rect rect;
        EXPECT_TRUE(UiTree::ScreenRectOf(Skin(area).gameObject, host.world.ScreenSize(), rect));
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }

    TestHost host{{1920, 1080}};
    GameController* controller = nullptr;
    TouchController* touch = nullptr;
};

// A drag of 100 pixels at a compass angle (0 up, clockwise).
Vec2 DragAt(double degrees) {
    // Sine gives x and cosine gives y because the angle counts from up: 90 degrees is (100, 0), to
    // the right, and 270 is (-100, 0), to the left.
    const double radians = degrees * std::numbers::pi / 180;
    return {static_cast<float>(100 * std::sin(radians)), static_cast<float>(100 * std::cos(radians))};
}

TEST(InputKit, KeysAndTheTouchStickAndButtonGiveOneReadingPerFrame) {
    constexpr Vec2 kStickPlace{400, 300};   // on the left half: the stick area
    constexpr Vec2 kButtonPlace{1500, 300}; // on the right half: the button area
    // The defaults below describe a kit with no input, so a row names only what it changes: the
    // input it gives and the readings that must follow.
    struct Case {
        const char* name;
        Handle handle = Handle::Cross;
        std::vector<Key> keys = {};
        std::optional<Vec2> finger = std::nullopt;  // down at kStickPlace, then moved by this much
        bool button = false;
        bool spaceAndUp = false;
        bool active = true;
        Direction horizontal = Direction::None, vertical = Direction::None;
        // Two frames are expected because a key press counts once while a held touch button counts
        // in every frame.
        Action action = Action::Release, actionNextFrame = Action::Release;
        Stick stick = Stick::Hidden;
        // Degrees against the clock from up, so it runs opposite to the compass angle of the drag:
        // a drag at 90 turns the image to 270, and one at 45 to 315.
        float rotation = 0;
    };
    // The 45 degree row uses equal x and y because sine and cosine need not round to the same
    // float, and the exact diagonal is the point of it. Cross gives no direction there, while
    // Rosette gives both. Rosette snaps to the nearest of eight directions: 200 is 20 from Down
    // and 25 from the diagonal at 225, so Down wins. Horizontal and Vertical drop the other axis,
    // so 100 reads as Right and 225 as Down. In the inactive row the stick image still follows the
    // finger, but the readings stay neutral.
    const Case cases[] = {
        {.name = "Left and Right arrows together: Left", .keys = {Key::Left, Key::Right}, .horizontal = Direction::Left},
        {.name = "Up and Down arrows together: Up", .keys = {Key::Down, Key::Up}, .vertical = Direction::Up},
        {.name = "Space held presses only in the frame it went down", .keys = {Key::Space}, .action = Action::Press},
        {.name = "Up with spaceAndUp presses while held", .keys = {Key::Up}, .spaceAndUp = true,
         .vertical = Direction::Up, .action = Action::Press, .actionNextFrame = Action::Press},
        {.name = "inactive: neutral while keys and the finger are held", .keys = {Key::Left, Key::Space},
         .finger = DragAt(90), .active = false, .stick = Stick::Pointing, .rotation = 270},
        {.name = "finger down, not moved: the stick at rest, no direction", .finger = Vec2{0, 0}, .stick = Stick::AtRest},
        {.name = "Cross at exactly 45 degrees: no direction", .finger = Vec2{100, 100}, .stick = Stick::AtRest},
        {.name = "Cross at 44 degrees: Up", .finger = DragAt(44), .vertical = Direction::Up, .stick = Stick::Pointing},
        {.name = "Cross dragged left: Left, the stick turned a quarter", .finger = DragAt(270),
         .horizontal = Direction::Left, .stick = Stick::Pointing, .rotation = 90},
        {.name = "Horizontal dragged straight up: no direction", .handle = Handle::Horizontal, .finger = Vec2{0, 80},
         .stick = Stick::AtRest},
        {.name = "Horizontal dragged right", .handle = Handle::Horizontal, .finger = DragAt(100),
         .horizontal = Direction::Right, .stick = Stick::Pointing, .rotation = 270},
        {.name = "Vertical at 225 degrees: Down", .handle = Handle::Vertical, .finger = DragAt(225),
         .vertical = Direction::Down, .stick = Stick::Pointing, .rotation = 180},
        {.name = "Rosette diagonal up and right", .handle = Handle::Rosette, .finger = DragAt(45),
         .horizontal = Direction::Right, .vertical = Direction::Up, .stick = Stick::Pointing, .rotation = 315},
        {.name = "Rosette diagonal down and left", .handle = Handle::Rosette, .finger = DragAt(225),
         .horizontal = Direction::Left, .vertical = Direction::Down, .stick = Stick::Pointing, .rotation = 135},
        {.name = "Rosette at 200 degrees: Down only", .handle = Handle::Rosette, .finger = DragAt(200),
         .vertical = Direction::Down, .stick = Stick::Pointing, .rotation = 180},
        {.name = "the stick and a held arrow: the Left test comes first", .keys = {Key::Right}, .finger = DragAt(260),
         .horizontal = Direction::Left, .stick = Stick::Pointing, .rotation = 90},
        {.name = "the touch button held presses every frame", .button = true, .action = Action::Press,
         .actionNextFrame = Action::Press},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kit kit(c.handle, c.active);
        // Set after the kit has already run a frame, so the controller has to look at it on each
        // reading and not only at the start.
        kit.controller->spaceAndUp = c.spaceAndUp;
        EXPECT_EQ(kit.StickShown(), Stick::Hidden);
        if (c.finger) {
            kit.host.PointerDown(kStickPlace);
            // The press gets a frame of its own, so the move after it is a drag away from the
            // place of the press.
            kit.host.Step();
            kit.host.PointerMove(kStickPlace + *c.finger);
        }
        // This is the same single pointer as above, so a row uses either the finger or the button;
        // both at once need the touch events of the next test.
        if (c.button) kit.host.PointerDown(kButtonPlace);
        // Keys are queued after the finger's first frame, so the step below is the one in which
        // they go down, and Space is read in exactly that frame.
        for (Key key : c.keys) kit.Hold(key);
        kit.host.Step();

        EXPECT_EQ(kit.controller->horizontal, c.horizontal);
        EXPECT_EQ(kit.controller->vertical, c.vertical);
        EXPECT_EQ(kit.controller->action, c.action);
        EXPECT_EQ(kit.StickShown(), c.stick);
        if (c.stick != Stick::Hidden) {
            EXPECT_EQ(kit.Skin("Stick").transform.localRotation, c.rotation);
            // The finger is up to 141 pixels away by now, so this tells a stick that stays put
            // from one that follows the finger.
            const Vec2 centre = kit.SkinCentre("Stick");
            EXPECT_NEAR(centre.x, kStickPlace.x, 0.5f) << "drawn where the finger went down";
            EXPECT_NEAR(centre.y, kStickPlace.y, 0.5f);
        }
        if (c.button) {
            EXPECT_TRUE(kit.Skin("Button").gameObject.ActiveInHierarchy());
            EXPECT_NEAR(kit.SkinCentre("Button").x, kButtonPlace.x, 0.5f);
        }
        // No new event comes in this frame: Space drops to Release although it is still held,
        // while Up with spaceAndUp and the touch button stay at Press.
        kit.host.Step();
        EXPECT_EQ(kit.controller->action, c.actionNextFrame) << "in the next frame";

        // The lift is sent at the stick's place in every row, even after a drag or a press on the
        // button, so a release must end the press wherever it happens.
        kit.host.PointerUp(kStickPlace);
        kit.host.Step();
        EXPECT_EQ(kit.StickShown(), Stick::Hidden) << "the finger lifted hides the stick";
        EXPECT_FALSE(kit.Skin("Button").gameObject.ActiveInHierarchy());
    }
}

// Touches carry an id, and the second finger must not take over or end the drag of the first. The
// first finger moves 120 pixels to the right; the second lands on the button in the same frame,
// and both readings must be there after one step.
TEST(InputKit, OneFingerOnTheStickAndAnotherOnTheButtonWalkAndJumpAtOnce) {
    Kit kit(Handle::Cross);
    kit.host.TouchDown(1, {400, 300});
    kit.host.Step();
    kit.host.TouchMove(1, {520, 300});
    kit.host.TouchDown(2, {1500, 300});
    kit.host.Step();
    EXPECT_EQ(kit.controller->horizontal, Direction::Right);
    EXPECT_EQ(kit.controller->action, Action::Press);
    EXPECT_NEAR(kit.SkinCentre("Button").x, 1500, 0.5f);
    // Only the second finger lifts, so the action ends and the direction must not change.
    kit.host.TouchUp(2, {1500, 300});
    kit.host.Step();
    EXPECT_EQ(kit.controller->action, Action::Release);
    EXPECT_EQ(kit.controller->horizontal, Direction::Right) << "the stick is still held";
    kit.host.TouchUp(1, {520, 300});
    kit.host.Step();
    EXPECT_EQ(kit.controller->horizontal, Direction::None);
}

TEST(InputKit, AreasNotInUseAreSwitchedOff) {
    Kit kit(Handle::Disabled, true, TouchController::Trigger::Disabled);
    EXPECT_FALSE(GameObject::Find("Stick Area"));
    EXPECT_FALSE(GameObject::Find("Button Area"));
    // A press where the stick area would lie, to show that the controller runs on without its
    // areas.
    kit.host.PointerDown({400, 300});
    kit.host.Step(2);
    EXPECT_EQ(kit.controller->action, Action::Release);
}

TEST(InputKit, TheWebPageShowsNoOnScreenControls) {
    for (const RuntimePlatform platform : {RuntimePlatform::Web, RuntimePlatform::Android}) {
        // The platform is set before the kit is built, because whether the touch controls are
        // there is decided by then. The scope ends with the round and gives the platform back.
        ScopedPlatform on(platform);
        Kit kit(Handle::Cross);
        // One comparison serves both rounds: the controls must be missing on the web and present
        // on Android.
        EXPECT_EQ(GameObject::Find("TouchControls") == nullptr, platform == RuntimePlatform::Web);
    }
}

TEST(InputKit, TheHowToSwitchesTheControllerOnWhenItsInstructionEnds) {
    for (const HowTo::Scene scene : {HowTo::Scene::Overland, HowTo::Scene::Disabled}) {
        // The controller starts inactive, so it can only be the how-to that switches it on.
        Kit kit(Handle::Cross, false);
        GameObject& object = GameObject::Create("HowTo");
        auto clip = std::make_shared<AnimationClip>();
        // The state has to bear the very name the how-to builds from its scene and the touch flag,
        // here the keyboard form, or there would be no clip to play.
        clip->name = HowTo::StateName(HowTo::Scene::Overland, false);
        clip->length = 1;
        // The event sits at the end of the one-second clip and marks the end of the instruction.
        // At 0.5 seconds it is still to come, and at 0.5 + 0.6 = 1.1 it has passed.
        clip->AddEvent(1, "HowToFinished");
        auto states = std::make_shared<AnimatorController>();
        states->AddState(clip->name, clip);
        object.AddComponent<Animator>().controller = states;
        auto& howTo = object.AddComponent<HowTo>();
        howTo.scene = scene;
        howTo.PlayScene(false);
        // With the scene disabled there is no instruction to wait for: the single step below must
        // be enough to switch the controller on and remove the how-to.
        if (scene == HowTo::Scene::Overland) {
            kit.host.Advance(0.5);
            EXPECT_FALSE(kit.controller->active) << "not before the instruction ends";
            EXPECT_TRUE(GameObject::Find("HowTo"));
            kit.host.Advance(0.6);
        }
        // Gives the removal a frame to take effect before the object is looked for.
        kit.host.Step();
        EXPECT_TRUE(kit.controller->active);
        EXPECT_FALSE(GameObject::Find("HowTo")) << "the how-to removes itself";
    }
    EXPECT_EQ(HowTo::StateName(HowTo::Scene::Overland, true), "TouchOverland");
    EXPECT_EQ(HowTo::StateName(HowTo::Scene::Water, true), "TouchWater");
    EXPECT_EQ(HowTo::StateName(HowTo::Scene::Water, false), "KeyboardWater");
}

}  // namespace
