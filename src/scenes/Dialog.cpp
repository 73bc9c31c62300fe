#include "scenes/Dialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/SceneKit.h"

using engine::GameObject;

Dialog BuildDialog(const std::string& name, engine::Transform* canvas, const std::string& title,
                   const std::string& message, bool withChoice) {
    Dialog dialog;
    GameObject& root = SceneKit::FullRect(name, canvas);
    SceneKit::AddImage(root, nullptr, {SceneKit::Ink.r, SceneKit::Ink.g, SceneKit::Ink.b, 0.55f});  // takes the clicks
    GameObject& panel = SceneKit::Panel("Panel", &root.transform, {980, withChoice ? 600.f : 460.f}, {0, 40});
    SceneKit::Header("Title", &panel.transform, title, {620, 130}, {0, withChoice ? 300.f : 230.f});
    SceneKit::Label("Message", &panel.transform, message, 46, {840, 220}, {0, withChoice ? 70.f : 0.f});
    if (withChoice) {
        dialog.confirm = &SceneKit::TextButton("YesButton", &panel.transform, SceneKit::TextById("yes"), {340, 180}, {-200, -170});
        dialog.cancel = &SceneKit::TextButton("NoButton", &panel.transform, SceneKit::TextById("no"), {340, 180}, {200, -170}, false);
    }
    dialog.root = &root;
    dialog.panel = &panel;
    return dialog;
}
