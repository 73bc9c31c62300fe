#include "scenes/SceneKit.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"

namespace SceneKit {

engine::GameObject& AddMainCamera(engine::Color background) {
    engine::GameObject& object = engine::GameObject::Create("Main Camera");
    object.tag = "MainCamera";
    object.transform.localPosition = {0, 0, -10};
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographicSize = 5.4f;
    camera.backgroundColor = background;
    return object;
}

engine::GameObject& AddTransitionCanvas() { return engine::GameObject::Create("Canvas_Transition"); }

engine::GameObject& AddButtonAudio() {
    engine::GameObject& object = engine::GameObject::Create("ButtonAudio");
    object.AddComponent<engine::AudioSource>();
    return object;
}

engine::GameObject& AddSpeakingZumi() {
    engine::GameObject& object = engine::GameObject::Create("SpeakingZumi");
    object.AddComponent<engine::AudioSource>();
    return object;
}

}  // namespace SceneKit
