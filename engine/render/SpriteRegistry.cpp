#include "engine/render/SpriteRegistry.h"

#include <unordered_map>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/SceneWalk.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
struct Registry {
    std::unordered_map<const GameObject*, SpriteRenderer*> byObject;
    uint64_t setVersion = 1;
    // The ordered list and what it was built from.
    std::vector<SpriteRenderer*> ordered;
    uint64_t builtSetVersion = 0, builtHierarchyVersion = 0, orderVersion = 0;
};

Registry& TheRegistry() { return World::Current().Local<Registry>(); }
}  // namespace

void SpriteRegistry::Add(SpriteRenderer& renderer) {
    Registry& r = TheRegistry();
    auto [it, added] = r.byObject.emplace(&renderer.gameObject, &renderer);
    if (!added) Log::Warning("Only the first SpriteRenderer on " + renderer.gameObject.name + " is drawn");
    ++r.setVersion;
}

void SpriteRegistry::Remove(SpriteRenderer& renderer) {
    Registry& r = TheRegistry();
    auto it = r.byObject.find(&renderer.gameObject);
    if (it != r.byObject.end() && it->second == &renderer) r.byObject.erase(it);
    ++r.setVersion;
}

const std::vector<SpriteRenderer*>& SpriteRegistry::InTreeOrder(World& world) {
    Registry& r = world.Local<Registry>();
    if (r.builtSetVersion == r.setVersion && r.builtHierarchyVersion == world.Tree().HierarchyVersion()) return r.ordered;
    r.ordered.clear();
    if (!r.byObject.empty()) {
        WalkScenes(world, [&](const GameObject& object) {
            auto it = r.byObject.find(&object);
            if (it != r.byObject.end()) r.ordered.push_back(it->second);
            return true;
        });
    }
    r.builtSetVersion = r.setVersion;
    r.builtHierarchyVersion = world.Tree().HierarchyVersion();
    ++r.orderVersion;
    return r.ordered;
}

uint64_t SpriteRegistry::OrderVersion() { return TheRegistry().orderVersion; }

}  // namespace engine
