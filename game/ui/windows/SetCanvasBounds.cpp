#include "game/ui/windows/SetCanvasBounds.h"

#include "engine/core/Debug.h"
#include "engine/ui/Screen.h"

namespace Marnivo {

void SetCanvasBounds::Start() {
    panel = GetComponent<engine::RectTransform>();
    if (!panel) {
        engine::Debug::Log("No suitable panel for SetCanvasBounds");
        return;
    }

    // The panel reaches back into both side insets by the same amount, so it stays centred.
    engine::Rect area = engine::Screen::safeArea();
    const float margin = 0.25f * area.xMin();
    area.x -= margin;
    area.width += 2 * margin;
    if (area != lastSafeArea) ApplySafeArea(area);
}

void SetCanvasBounds::ApplySafeArea(const engine::Rect& area) {
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    panel->anchorMin = {area.xMin() / width, area.yMin() / height};
    panel->anchorMax = {area.xMax() / width, area.yMax() / height};
    lastSafeArea = area;
}

}  // namespace Marnivo
