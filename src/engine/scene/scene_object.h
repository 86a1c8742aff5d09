// A named thing in the world, with a pose, children and components. The scene owns it.
//
// The world is left-handed: x east, y north, z down. An object's own axes are Right (+x), Up (+y)
// and Forward (+z), so an unturned camera looks down on the map with north up, and a ship's
// heading is its Up(). Positions are kept in double, because a float steps by 0.004 at the map's
// eastern edge.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Korvane {

// What stays the same when an object gets another parent.
enum class Keep { LocalPose, WorldPose };

class SceneObject final : public Tracked {
public:
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // The object and everything below it stop updating and drawing now, and are removed when the
    // frame ends.
    void Destroy();
    bool Doomed() const { return doomed_; }

    std::string name;
    // 0..31. A camera draws the layers in its mask. A new object takes its parent's layer.
    int layer = 0;
    // A top-level object with this set survives Scene::Load.
    bool persistent = false;

    bool Active() const { return active_; }
    // Active, as are all its ancestors.
    bool ActiveInScene() const { return activeInScene_; }
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    // Throws std::invalid_argument if the object would become its own ancestor.
    void SetParent(SceneObject* parent, Keep keep = Keep::LocalPose);
    // In the order in which they were attached.
    std::span<SceneObject* const> Children() const { return children_; }
    // The first object of that name below this one, depth first.
    SceneObject* FindBelow(std::string_view wanted) const;

    // Visits this object and then its descendants, depth first.
    template <class Visitor>
    void Walk(Visitor&& visit) {
        visit(*this);
        for (size_t i = 0; i < children_.size(); ++i)
            children_[i]->Walk(visit);
    }

    Vec3 LocalPosition() const { return Vec3(localPosition_); }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }

    Vec3 Position() const { return Vec3(ExactPosition()); }
    Vec3d ExactPosition() const { return Vec3d(ToWorld()[3]); }
    Quat Rotation() const;
    // The length of each of the object's axes in the world.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position) { SetExactPosition(Vec3d(position)); }
    void SetExactPosition(Vec3d position);
    void SetRotation(Quat rotation);
    // Turns Forward() to the point.
    void LookAt(Vec3 point, Vec3 up = SkyDirection);

    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }

    const Mat4d& ToWorld() const;
    Vec3 PointToWorld(Vec3 local) const;
    Vec3 PointToLocal(Vec3 world) const;

    template <class T, class... Arguments>
    T& Add(Arguments&&... arguments) {
        auto component = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The first component of that type on this object, or null.
    template <class T>
    T* Get() const {
        for (const auto& component : components_) {
            T* match = dynamic_cast<T*>(component.get());
            if (match && !component->Doomed()) return match;
        }
        return nullptr;
    }

    template <class T>
    T& GetOrAdd() {
        T* existing = Get<T>();
        return existing ? *existing : Add<T>();
    }

    // The first such component of each object that Walk visits, active or not.
    template <class T>
    std::vector<T*> AllInTree() {
        std::vector<T*> found;
        Walk([&found](SceneObject& object) {
            if (T* match = object.Get<T>()) found.push_back(match);
        });
        return found;
    }

private:
    friend class SceneGraph;

    SceneObject() = default;
    ~SceneObject() = default;

    void Attach(std::unique_ptr<Component> component);
    std::vector<SceneObject*>& Siblings();
    void RefreshActive();
    void InvalidatePose();

    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3d localPosition_{0.0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    mutable Mat4d toWorld_{1.0};
    mutable bool poseStale_ = true;

    bool active_ = true;
    bool activeInScene_ = true;
    bool doomed_ = false;
};

}  // namespace Korvane
