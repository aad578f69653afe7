#pragma once

struct ImDrawList;
struct ImFont;

namespace vorgan {

// Draws the interface as its values stand: every shown image as its tinted rectangle (filled images
// as far as they are filled) and every shown text centred in its rectangle, in drawing order, faded
// by their canvas groups; controls that cannot be used now are drawn dimmed.
class InterfacePainter {
public:
    explicit InterfacePainter(ImFont* font) : font_(font) {}

    // The interface's y-up units, `scale` window pixels each, onto the window's y-down pixels.
    void Paint(ImDrawList& draw, float windowHeight, float scale) const;

private:
    ImFont* font_;
};

}  // namespace vorgan
