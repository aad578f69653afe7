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
#include "game/ui/hud/UILevelTaskText.h"
#include "game/ui/hud/UITaskStatWidget.h"
#include "game/ui/windows/UIIngameLose.h"
#include "game/ui/windows/UIIngamePause.h"
#include "game/ui/windows/UIIngameWin.h"

namespace Marnivo {

namespace {

engine::Text* Label(const char* name, engine::GameObject* parent, const char* text = "") {
    auto* label = UiObject(name, parent)->AddComponent<engine::Text>();
    label->text = text;
    return label;
}

engine::GameObject* Picture(const char* name, engine::GameObject* parent, const char* sprite) {
    engine::GameObject* object = UiObject(name, parent);
    object->AddComponent<engine::Image>()->sprite =
        std::make_shared<const engine::Sprite>(engine::Sprite{sprite});
    return object;
}

// A button with its caption; a click plays the click sound, then does what the button is for.
engine::Button* WindowButton(const char* name, engine::GameObject* parent, const char* caption,
                             engine::Ref<UIBaseWindow> window, std::function<void()> action) {
    engine::GameObject* object = UiObject(name, parent);
    auto* button = object->AddComponent<engine::Button>();
    Label("Text", object, caption);
    button->onClick.Bind([window, action = std::move(action)] {
        if (!window) return;
        window->OnClick();
        action();
    });
    return button;
}

template <class Window>
Window* HiddenWindow(const char* name, engine::GameObject* canvas) {
    engine::GameObject* object = UiObject(name, canvas);
    object->SetActive(false);
    return object->AddComponent<Window>();
}

// Both frames stand in the scene; opening the window hides the one that does not apply.
void Frames(UIIngameEnd* window) {
    window->frameWin = Picture("FrameWin", window->gameObject(), "FrameWin");
    window->frameLose = Picture("FrameLose", window->gameObject(), "FrameLose");
}

// The ways out every end window offers; the pause window also goes back to the game.
template <class Window>
void WaysOut(Window* window, bool withNextLevel) {
    engine::GameObject* object = window->gameObject();
    const engine::Ref<Window> ref(window);
    if (withNextLevel) WindowButton("ButtonNext", object, "Next level", ref, [ref] { ref->OnContinue(); });
    WindowButton("ButtonRestart", object, "Restart", ref, [ref] { ref->LevelRestart(); });
    WindowButton("ButtonMap", object, "Map", ref, [ref] { ref->LevelEnd(); });
}

// One summary row: the task's icon, its line and income, and whether it was met and starred.
engine::Prefab TaskStatRow() {
    return engine::Prefab("TaskStatRow", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        auto* row = root.AddComponent<UITaskStatWidget>();
        row->imgTask = UiObject("Icon", &root)->AddComponent<engine::Image>();
        row->taskText = Label("TaskText", &root);
        row->incomeText = Label("IncomeText", &root);
        row->doneImage = Picture("Done", &root, "IcoTaskDone");
        row->failedImage = Picture("Failed", &root, "IcoTaskFailed");
        row->starImage = Picture("Star", &root, "IcoTaskStar");
    });
}

UIIngameWin* ResultWindow(engine::GameObject* canvas, UILevelTaskText* taskDisplay) {
    auto* window = HiddenWindow<UIIngameWin>("WindowWin", canvas);
    engine::GameObject* object = window->gameObject();
    const engine::Ref<UIIngameWin> ref(window);
    Frames(window);
    window->labelText = Label("Label", object, "Level over");
    window->widgetTemplate = TaskStatRow();
    window->tasksContainer = UiObject("Tasks", object);
    window->_uILevelTaskText = taskDisplay;
    window->bonusText = Label("BonusText", object);
    window->radCollectedText = Label("RadCollectedText", object);
    window->totalText = Label("TotalText", object);
    window->totalX2Text = Label("TotalX3", object, "X3")->gameObject();
    window->x2Multiplier = UiObject("X3Multiplier", object);
    Label("Text", window->x2Multiplier.get());
    window->x2Button = WindowButton("ButtonX3", object, "", ref, [ref] { ref->OnRewardedWatchClick(); });
    window->x2Button->gameObject()->SetActive(false);  // shown by the summary
    WaysOut(window, true);

    engine::GameObject* rateUs = UiObject("WindowRateUs", object);
    rateUs->SetActive(false);
    Label("Question", rateUs, "Enjoying the game? Rate it!");
    WindowButton("ButtonRate", rateUs, "Rate", ref, [ref] { ref->OnClickRateUs(); });
    WindowButton("ButtonNoThanks", rateUs, "No thanks", ref, [ref] { ref->OnClickNoThanks(); });
    window->windowRateUS = rateUs;
    return window;
}

}  // namespace

LevelEndWindows BuildEndWindows(engine::GameObject* canvas, engine::GameObject* hud,
                                UILevelTaskText* taskDisplay) {
    LevelEndWindows windows;
    windows.result = ResultWindow(canvas, taskDisplay);

    windows.lose = HiddenWindow<UIIngameLose>("WindowLose", canvas);
    Frames(windows.lose);
    windows.lose->labelText = Label("Label", windows.lose->gameObject(), "Level lost");
    WaysOut(windows.lose, false);

    windows.pause = HiddenWindow<UIIngamePause>("WindowPause", canvas);
    const engine::Ref<UIIngamePause> pause(windows.pause);
    windows.pause->labelText = Label("Label", windows.pause->gameObject(), "Pause");
    WindowButton("ButtonResume", windows.pause->gameObject(), "Resume", pause, [pause] { pause->Hide(); });
    WaysOut(windows.pause, false);
    WindowButton("PauseButton", hud, "", pause, [pause] { pause->Show(); });
    return windows;
}

}  // namespace Marnivo
