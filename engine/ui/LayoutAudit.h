#pragma once
// Checks the live UI of the current world against the rules a screen of any shape must keep: each
// control a tap can reach lies wholly on the screen, overlaps no other control and is at least a
// fingertip wide at the screen's real density; each text stays inside its box and on the screen.
// Tests and a web page's developer hook read the same report.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class GameObject;

struct LayoutRules {
    /// The least size of a control's shorter side, in millimetres of the real screen.
    std::function<float(const GameObject& control)> leastMillimetres = [](const GameObject&) { return 9.f; };
};

struct LayoutReport {
    struct Control {
        std::string name;
        Rect rect;  // the part a tap can reach: inside the masks above it (pixels, y up)
    };

    Vec2i screen;
    float pixelsPerMillimetre = 0;
    std::vector<Control> controls;
    std::vector<std::string> problems;

    /// Adds a problem for every control over the area (`what` names the area).
    void KeepClear(const std::string& what, const Rect& area);
    /// Adds a problem unless the area lies on the screen (within a pixel).
    void KeepOnScreen(const std::string& what, const Rect& area);
};

/// The controls and texts of the current world's loaded scenes, at its screen size and density.
LayoutReport AuditLayout(const LayoutRules& rules = {});

/// Whether two rectangles overlap by more than `margin` pixels along both axes.
bool Overlaps(const Rect& a, const Rect& b, float margin = 1);
/// "[x,y w×h]", for reports.
std::string Describe(const Rect& r);

}  // namespace engine
