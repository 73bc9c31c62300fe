#include "engine/render/SpriteRegistry.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "engine/core/ChangeLog.h"
#include "engine/core/ObjectStorage.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/SceneWalk.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
struct Registry {
    // Its entries in the object storage, as the renderers are: a board's squares take no allocation each.
    StorageMap<const GameObject*, SpriteRenderer*> byObject;
    // byObject's renderers in hierarchy order. While the hierarchy stays as it was when the list
    // was walked, renderers that come and go are put in or taken out in place: a board built
    // square by square costs no walk of the scene per square.
    std::vector<SpriteRenderer*> ordered;
    bool walked = false;
    uint64_t walkedHierarchyVersion = 0, orderVersion = 0;
    ChangeLog<SpriteRenderer*> added{true};  // put in place since the last TakeAdded; lost until walked
    ChangeLog<SpriteRenderer*> recolored;     // lost when a renderer goes, which it may name
};

Registry& TheRegistry() { return World::Current().Local<Registry>(); }

/// Where the renderer is, or goes, in the ordered list; none when the list is out of step with
/// the hierarchy, which the next look walks again.
std::optional<std::vector<SpriteRenderer*>::iterator> PlaceIn(Registry& r, const SpriteRenderer& renderer) {
    const SceneTree& tree = World::Current().Tree();
    if (!r.walked || r.walkedHierarchyVersion != tree.HierarchyVersion()) {
        r.walked = false;
        r.added.Lose();
        return std::nullopt;
    }
    // A board's new square comes after every sprite there is: that is told first.
    if (r.ordered.empty() || tree.Precedes(r.ordered.back()->gameObject, renderer.gameObject)) return r.ordered.end();
    return std::lower_bound(r.ordered.begin(), r.ordered.end(), &renderer,
                            [&](const SpriteRenderer* a, const SpriteRenderer* b) {
                                return tree.Precedes(a->gameObject, b->gameObject);
                            });
}
}  // namespace

void SpriteRegistry::Add(SpriteRenderer& renderer) {
    Registry& r = TheRegistry();
    auto [it, added] = r.byObject.emplace(&renderer.gameObject, &renderer);
    if (!added) {
        Log::Warning("Only the first SpriteRenderer on " + renderer.gameObject.name + " is drawn");
        return;
    }
    if (const auto at = PlaceIn(r, renderer)) {
        r.ordered.insert(*at, &renderer);
        ++r.orderVersion;
        r.added.Record(&renderer);
    }
}

void SpriteRegistry::Remove(SpriteRenderer& renderer) {
    Registry& r = TheRegistry();
    auto it = r.byObject.find(&renderer.gameObject);
    if (it == r.byObject.end() || it->second != &renderer) return;
    r.byObject.erase(it);
    r.added.Lose();
    r.recolored.Lose();
    const auto at = PlaceIn(r, renderer);
    if (!at) return;
    if (*at == r.ordered.end() || **at != &renderer) {
        r.walked = false;
        return;
    }
    r.ordered.erase(*at);
    ++r.orderVersion;
}

void SpriteRegistry::Reserve(size_t more) {
    Registry& r = TheRegistry();
    r.byObject.reserve(r.byObject.size() + more);
    r.ordered.reserve(r.byObject.size() + more);
}

const std::vector<SpriteRenderer*>& SpriteRegistry::InTreeOrder(World& world) {
    Registry& r = world.Local<Registry>();
    if (r.walked && r.walkedHierarchyVersion == world.Tree().HierarchyVersion()) return r.ordered;
    r.ordered.clear();
    if (!r.byObject.empty()) {
        WalkScenes(world, [&](const GameObject& object) {
            auto it = r.byObject.find(&object);
            if (it != r.byObject.end()) r.ordered.push_back(it->second);
            return true;
        });
    }
    r.walked = true;
    r.walkedHierarchyVersion = world.Tree().HierarchyVersion();
    ++r.orderVersion;
    r.added.Lose();
    return r.ordered;
}

bool SpriteRegistry::TakeAdded(World& world, std::vector<SpriteRenderer*>& added) {
    return world.Local<Registry>().added.Take(added);
}

void SpriteRegistry::Recolored(SpriteRenderer& renderer) { TheRegistry().recolored.Record(&renderer); }

bool SpriteRegistry::TakeRecolored(World& world, std::vector<SpriteRenderer*>& recolored) {
    return world.Local<Registry>().recolored.Take(recolored);
}

uint64_t SpriteRegistry::OrderVersion() { return TheRegistry().orderVersion; }

}  // namespace engine
