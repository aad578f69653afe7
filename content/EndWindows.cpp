/*
 * Builds the windows that end or interrupt a level and wires their buttons to the window classes'
 * own methods. The result and lose windows share the pair of frames, and WaysOut gives all three
 * windows their restart and map buttons, so a change there shows in each of them. The result
 * window also carries a container and a row prefab for the task summary, and a rate-us panel
 * nested inside it. Button handlers hold an engine::Ref to their window, which is why the ref is
 * made before the buttons.
 */
#include "content/EndWindows.h"

#include <functional>
#include <string>

#include "content/UiObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/hud/UILevelTaskText.h"
#include "game/ui/hud/UITaskStatWidget.h"
#include "game/ui/windows/UIIngameLose.h"
#include "game/ui/windows/UIIngamePause.h"
#include "game/ui/windows/UIIngameWin.h"

namespace Marnivo {

namespace {

// Both frames stand in the scene; opening the window hides the one that does not apply.
void Frames(UIIngameEnd* window) {
    window->frameWin = UiImage("FrameWin", window->gameObject(), "FrameWin");
    window->frameLose = UiImage("FrameLose", window->gameObject(), "FrameLose");
    StretchUi(window->frameWin.get());
    StretchUi(window->frameLose.get());
}

// The ways out every end window offers; the pause window also goes back to the game.
template <class Window>
void WaysOut(Window* window, bool withNextLevel) {
    // The test of withNextLevel is made at run time, so the OnContinue call is compiled for each
    // Window: a class without that method cannot use this template, even when false is passed. The
    // row is spaced for three buttons, 300 wide at -400, 0 and 400, with gaps of 100.
    engine::GameObject* object = window->gameObject();
    const engine::Ref<Window> ref(window);
    if (withNextLevel) {
        PlaceUi(UiWindowButton("ButtonNext", object, "Next level", ref, [ref] { ref->OnContinue(); })
                    ->gameObject(),
                400, -400, 300, 100);
    }
    PlaceUi(
        UiWindowButton("ButtonRestart", object, "Restart", ref, [ref] { ref->LevelRestart(); })->gameObject(),
        0, -400, 300, 100);
    PlaceUi(UiWindowButton("ButtonMap", object, "Map", ref, [ref] { ref->LevelEnd(); })->gameObject(), -400,
            -400, 300, 100);
}

constexpr float kTaskRowHeight = 76;

// One summary row: the task's icon, its line and income, and whether it was met and starred.
engine::Prefab TaskStatRow() {
    return engine::Prefab("TaskStatRow", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->sizeDelta = {1000, kTaskRowHeight};
        auto* row = root.AddComponent<UITaskStatWidget>();
        engine::GameObject* icon = UiObject("Icon", &root);
        // No sprite is named here, unlike for the other images of the row: the icon depends on the
        // task.
        row->imgTask = icon->AddComponent<engine::Image>();
        PlaceUi(icon, -450, 0, 70, 70);
        row->taskText = UiText("TaskText", &root);
        PlaceUi(row->taskText->gameObject(), -110, 0, 560, 70);
        row->incomeText = UiText("IncomeText", &root);
        PlaceUi(row->incomeText->gameObject(), 260, 0, 200, 70);
        // The done and failed marks lie on the same spot, so just one of the two should be active
        // in a row.
        row->doneImage = UiImage("Done", &root, "IcoTaskDone");
        PlaceUi(row->doneImage.get(), 380, 0, 60, 60);
        row->failedImage = UiImage("Failed", &root, "IcoTaskFailed");
        PlaceUi(row->failedImage.get(), 380, 0, 60, 60);
        row->starImage = UiImage("Star", &root, "IcoTaskStar");
        PlaceUi(row->starImage.get(), 455, 0, 60, 60);
    });
}

UIIngameWin* ResultWindow(engine::GameObject* canvas, UILevelTaskText* taskDisplay) {
    auto* window = UiWindow<UIIngameWin>("WindowWin", canvas);
    engine::GameObject* object = window->gameObject();
    const engine::Ref<UIIngameWin> ref(window);
    Frames(window);
    window->labelText = UiText("Label", object, "Level over");
    PlaceUi(window->labelText->gameObject(), 0, 420, 800, 80);
    window->widgetTemplate = TaskStatRow();
    window->tasksContainer = UiObject("Tasks", object);
    PlaceUi(window->tasksContainer.get(), 0, 120, 1000, 420);
    // Five rows of 76 with four gaps of 8 take 412 of the container's 420 units of height; a sixth
    // would need 496. A change to kTaskRowHeight has to keep to this sum.
    window->tasksContainer->AddComponent<engine::VerticalLayoutGroup>()->spacing = 8;  // five rows fit
    window->_uILevelTaskText = taskDisplay;
    window->bonusText = UiText("BonusText", object);
    PlaceUi(window->bonusText->gameObject(), 0, -100, 900, 60);
    window->radCollectedText = UiText("RadCollectedText", object);
    PlaceUi(window->radCollectedText->gameObject(), -250, -160, 500, 60);
    window->totalText = UiText("TotalText", object);
    PlaceUi(window->totalText->gameObject(), 350, -160, 320, 60);
    // The fields named X2 hold the objects named X3, so a search for one name does not find the
    // other.
    window->totalX2Text = UiText("TotalX3", object, "X3")->gameObject();
    PlaceUi(window->totalX2Text.get(), 350, -230, 320, 60);
    window->x2Multiplier = UiObject("X3Multiplier", object);
    PlaceUi(window->x2Multiplier.get(), 650, -230, 160, 60);
    UiText("Text", window->x2Multiplier.get());
    window->x2Button = UiWindowButton("ButtonX3", object, "", ref, [ref] { ref->OnRewardedWatchClick(); });
    PlaceUi(window->x2Button->gameObject(), 750, -400, 240, 100);
    window->x2Button->gameObject()->SetActive(false);  // shown by the summary
    WaysOut(window, true);

    // Made after the window's other children so that it lies over them, and hidden at first. Its
    // buttons call the result window itself, as the panel has no class of its own.
    engine::GameObject* rateUs = UiObject("WindowRateUs", object);
    StretchUi(rateUs);
    UiBackdrop(rateUs);
    rateUs->SetActive(false);
    PlaceUi(UiText("Question", rateUs, "Enjoying the game? Rate it!")->gameObject(), 0, 120, 900, 80);
    PlaceUi(UiWindowButton("ButtonRate", rateUs, "Rate", ref, [ref] { ref->OnClickRateUs(); })->gameObject(),
            -200, -60, 300, 100);
    PlaceUi(UiWindowButton("ButtonNoThanks", rateUs, "No thanks", ref, [ref] { ref->OnClickNoThanks(); })
                ->gameObject(),
            200, -60, 300, 100);
    window->windowRateUS = rateUs;
    return window;
}

}  // namespace

LevelEndWindows BuildEndWindows(engine::GameObject* canvas, engine::GameObject* hud,
                                UILevelTaskText* taskDisplay) {
    LevelEndWindows windows;
    windows.result = ResultWindow(canvas, taskDisplay);

    windows.lose = UiWindow<UIIngameLose>("WindowLose", canvas);
    Frames(windows.lose);
    windows.lose->labelText = UiText("Label", windows.lose->gameObject(), "Level lost");
    PlaceUi(windows.lose->labelText->gameObject(), 0, 420, 800, 80);
    WaysOut(windows.lose, false);

    // The pause window gets no win or lose frames. Resume stands at -250, one row above the ways
    // out at -400, which leaves 50 units between the two rows of buttons 100 high.
    windows.pause = UiBackedWindow<UIIngamePause>("WindowPause", canvas);
    const engine::Ref<UIIngamePause> pause(windows.pause);
    windows.pause->labelText = UiText("Label", windows.pause->gameObject(), "Pause");
    PlaceUi(windows.pause->labelText->gameObject(), 0, 420, 800, 80);
    PlaceUi(UiWindowButton("ButtonResume", windows.pause->gameObject(), "Resume", pause,
                           [pause] { pause->Hide(); })
                ->gameObject(),
            0, -250, 300, 100);
    WaysOut(windows.pause, false);
    // Placed on the HUD and not in the window it opens, since a button within a hidden window
    // could not be pressed.
    PlaceUi(UiWindowButton("PauseButton", hud, "II", pause, [pause] { pause->Show(); })->gameObject(), 880,
            380, 100, 80);
    return windows;
}

}  // namespace Marnivo
