#include "app/window/InterfacePainter.h"

#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace vorgan {

namespace {

constexpr float kDimmed = 0.55f;

// The product of the alphas of the groups in effect for the object.
float GroupAlpha(const engine::GameObject& object) {
    float alpha = 1;
    for (const engine::GameObject* level = &object; level; level = level->parent()) {
        bool stop = false;
        for (const engine::CanvasGroup* group : level->GetComponents<engine::CanvasGroup>()) {
            alpha *= group->alpha;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return alpha;
}

bool Usable(const engine::GameObject& object) {
    const auto* control = object.GetComponentInParent<engine::Selectable>();
    return !control || (control->interactable && engine::CanvasGroup::AllowsInteraction(*control->gameObject()));
}

ImU32 Packed(const engine::Color& color, float alpha, bool usable) {
    const float shade = usable ? 1 : kDimmed;
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(color.r * shade, color.g * shade, color.b * shade, color.a * alpha));
}

struct Painting {
    ImDrawList& draw;
    ImFont* font;
    float screenHeight;

    void Object(const engine::GameObject& object) const {
        if (!object.activeInHierarchy()) return;
        const float alpha = GroupAlpha(object);
        const bool usable = Usable(object);
        for (const engine::Graphic* graphic : object.GetComponents<engine::Graphic>()) {
            const engine::RectTransform* rect = graphic->rectTransform();
            if (!graphic->isActiveAndEnabled() || !rect || alpha <= 0) continue;
            const engine::Rect area = rect->screenRect();
            const ImVec2 low(area.xMin(), screenHeight - area.yMax());
            const ImVec2 high(area.xMax(), screenHeight - area.yMin());
            const ImU32 color = Packed(graphic->color, alpha, usable);
            if (const auto* image = dynamic_cast<const engine::Image*>(graphic)) {
                draw.AddRectFilled(low, ImVec2(low.x + (high.x - low.x) * image->fillAmount(), high.y), color);
            } else if (const auto* text = dynamic_cast<const engine::Text*>(graphic)) {
                Label(*text, low, high, color);
            }
        }
        for (const engine::GameObject* child : object.children()) Object(*child);
    }

    void Label(const engine::Text& text, ImVec2 low, ImVec2 high, ImU32 color) const {
        if (text.text.empty()) return;
        const auto size = static_cast<float>(text.fontSize);
        const float wrap = high.x - low.x;
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, text.text.c_str());
        const ImVec2 at((low.x + high.x - extent.x) / 2, (low.y + high.y - extent.y) / 2);
        draw.AddText(font, size, at, color, text.text.c_str(), nullptr, wrap);
    }
};

}  // namespace

void InterfacePainter::Paint(ImDrawList& draw, float screenHeight) const {
    const Painting painting{draw, font_, screenHeight};
    for (const engine::GameObject* root : engine::World::Current().RootObjects()) painting.Object(*root);
}

}  // namespace vorgan
