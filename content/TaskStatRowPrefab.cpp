/*
 * Describes how to build one task row, as a prefab whose function fills the row object it is
 * given. The widget gets a pointer to each part, so whoever fills the row goes through the widget
 * and needn't search for children by name.
 */
#include "content/TaskStatRowPrefab.h"

#include "content/UiObject.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/hud/UITaskStatWidget.h"

namespace Marnivo {

namespace {

// The name serves twice, as the object's name and as the sprite's, so renaming a mark also changes
// its picture.
engine::GameObject* Mark(const char* name, engine::GameObject& row, bool shown) {
    engine::GameObject* mark = UiObject(name, &row);
    mark->AddComponent<engine::Image>()->sprite =
        std::make_shared<const engine::Sprite>(engine::Sprite{name});
    mark->SetActive(shown);
    return mark;
}

}  // namespace

engine::Prefab TaskStatRowPrefab() {
    return engine::Prefab("TaskStatRow", [](engine::GameObject& row) {
        // The row arrives from the prefab, not from UiObject, so it needs its rectangle added
        // here.
        row.AddComponent<engine::RectTransform>();
        auto* widget = row.AddComponent<UITaskStatWidget>();
        widget->taskText = UiObject("TaskText", &row)->AddComponent<engine::Text>();
        widget->incomeText = UiObject("IncomeText", &row)->AddComponent<engine::Text>();
        widget->imgTask = UiObject("TaskIcon", &row)->AddComponent<engine::Image>();
        // A task is failed until the window finds it met.
        widget->doneImage = Mark("IcoTaskDone", row, false);
        widget->failedImage = Mark("IcoTaskFailed", row, true);
        widget->starImage = Mark("IcoTaskStar", row, false);
    });
}

}  // namespace Marnivo
