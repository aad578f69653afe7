/*
 * Walks the current world's objects from the roots down and adds the shown images and texts to an
 * ImGui draw list. A parent is drawn before its children, so children lie on top, and an inactive
 * object hides its whole branch. Fading and dimming are worked out afresh for each object from its
 * ancestors, and nothing is kept between calls. Rectangles arrive in interface units with y up and
 * are scaled and flipped just before drawing.
 */
#include "app/window/InterfacePainter.h"

#include <imgui.h>
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace vorgan {

namespace {

constexpr float kDimmed = 0.55f;
constexpr float kSmallestText = 30;  // labels left at the widget default would be unreadable

// A sprite is only a name here: each name gets a steady muted tone of its own, so pictures that the
// interface leaves white still tell apart.
engine::Color SpriteTone(const std::string& name) {
    // FNV-1a over the bytes, so a name gives the same hue on each run; the unsigned product wraps
    // by definition. With saturation 0.4 and value 0.6 the channels stay between 0.36 and 0.6.
    uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    float r = 0, g = 0, b = 0;
    ImGui::ColorConvertHSVtoRGB(static_cast<float>(hash % 360) / 360.0f, 0.4f, 0.6f, r, g, b);
    return {r, g, b, 1};
}

// Multiplies instead of replacing, so a white image shows the sprite's tone as it is and a
// coloured one keeps its tint. Alpha comes from the image alone.
engine::Color Tinted(const engine::Color& color, const engine::SpritePtr& sprite) {
    if (!sprite) return color;
    const engine::Color tone = SpriteTone(sprite->name);
    return {color.r * tone.r, color.g * tone.g, color.b * tone.b, color.a};
}

// The product of the alphas of the groups in effect for the object.
float GroupAlpha(const engine::GameObject& object) {
    float alpha = 1;
    for (const engine::GameObject* level = &object; level; level = level->parent()) {
        bool stop = false;
        for (const engine::CanvasGroup* group : level->GetComponents<engine::CanvasGroup>()) {
            alpha *= group->alpha;
            // The group that ignores its parents still counts, as do the others on the same
            // object; only the levels above are left out.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return alpha;
}

bool Usable(const engine::GameObject& object) {
    const auto* control = object.GetComponentInParent<engine::Selectable>();
    return !control ||
           (control->interactable && engine::CanvasGroup::AllowsInteraction(*control->gameObject()));
}

ImU32 Packed(const engine::Color& color, float alpha, bool usable) {
    const float shade = usable ? 1 : kDimmed;
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(color.r * shade, color.g * shade, color.b * shade, color.a * alpha));
}

struct Painting {
    ImDrawList& draw;
    ImFont* font;
    float windowHeight;
    float scale;

    void Object(const engine::GameObject& object) const {
        if (!object.activeInHierarchy()) return;
        const float alpha = GroupAlpha(object);
        const bool usable = Usable(object);
        for (const engine::Graphic* graphic : object.GetComponents<engine::Graphic>()) {
            const engine::RectTransform* rect = graphic->rectTransform();
            // Skips this graphic only: the children are still visited below.
            if (!graphic->isActiveAndEnabled() || !rect || alpha <= 0) continue;
            const engine::Rect area = rect->screenRect();
            // The flip swaps the edges, so yMax gives the top. With a window 600 high and scale
            // 0.5, y from 100 to 200 becomes 550 down to 500.
            const ImVec2 low(area.xMin() * scale, windowHeight - area.yMax() * scale);
            const ImVec2 high(area.xMax() * scale, windowHeight - area.yMin() * scale);
            if (const auto* image = dynamic_cast<const engine::Image*>(graphic)) {
                const ImU32 color = Packed(Tinted(image->color, image->sprite), alpha, usable);
                // Fills from the left: an amount of 0.25 on a bar 200 pixels wide paints the first
                // 50.
                draw.AddRectFilled(low, ImVec2(low.x + (high.x - low.x) * image->fillAmount(), high.y),
                                   color);
            } else if (const auto* text = dynamic_cast<const engine::Text*>(graphic)) {
                Label(*text, low, high, Packed(text->color, alpha, usable));
            }
        }
        for (const engine::GameObject* child : object.children()) Object(*child);
    }

    void Label(const engine::Text& text, ImVec2 low, ImVec2 high, ImU32 color) const {
        if (text.text.empty()) return;
        const float size = std::max(static_cast<float>(text.fontSize), kSmallestText) * scale;
        // Not wrapped: a word split across lines reads worse than a label a little wider than its box.
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.text.c_str());
        // A label wider than its box hangs over both sides equally: 140 pixels in a box from 100
        // to 200 start at 80.
        const ImVec2 at((low.x + high.x - extent.x) / 2, (low.y + high.y - extent.y) / 2);
        // A shadow keeps white labels readable on white pictures.
        const ImU32 shadow = IM_COL32(0, 0, 0, (color >> IM_COL32_A_SHIFT & 0xFF) * 3 / 4);
        draw.AddText(font, size, ImVec2(at.x + 1.5f, at.y + 1.5f), shadow, text.text.c_str());
        draw.AddText(font, size, at, color, text.text.c_str());
    }
};

}  // namespace

void InterfacePainter::Paint(ImDrawList& draw, float windowHeight, float scale) const {
    const Painting painting{draw, font_, windowHeight, scale};
    for (const engine::GameObject* root : engine::World::Current().RootObjects()) painting.Object(*root);
}

}  // namespace vorgan
