#include "engine/scene/scene_object.h"

#include "engine/scene/component_schedule.h"
#include "engine/scene/scene_graph.h"

#include <stdexcept>

namespace Korvane {
namespace {

float RatioOrZero(float length, float unit) {
    return unit == 0 ? 0 : length / unit;
}

}  // namespace

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    auto* object = new SceneObject;
    object->name = std::move(name);
    object->parent_ = parent;
    object->Siblings().push_back(object);
    if (parent) {
        object->layer = parent->layer;
        object->activeInScene_ = parent->activeInScene_;
        if (parent->doomed_) object->Destroy();
    }
    return *object;
}

void SceneObject::Destroy() {
    if (doomed_) return;
    // Mark the whole tree before any OnDisable can see or change it.
    std::vector<Component*> components;
    Walk([&components](SceneObject& object) {
        object.doomed_ = true;
        object.activeInScene_ = false;
        for (const auto& component : object.components_)
            components.push_back(component.get());
    });
    SceneGraph::Get().NoteDoomed();
    for (Component* component : components)
        component->Destroy();
}

void SceneObject::SetActive(bool active) {
    active_ = active;
    RefreshActive();
}

void SceneObject::RefreshActive() {
    const bool activeInScene = active_ && !doomed_ && (!parent_ || parent_->activeInScene_);
    if (activeInScene == activeInScene_) return;
    activeInScene_ = activeInScene;
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->RefreshRunning();
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshActive();
}

std::vector<SceneObject*>& SceneObject::Siblings() {
    return parent_ ? parent_->children_ : SceneGraph::Get().Roots();
}

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    if (parent == parent_) return;
    for (const SceneObject* ancestor = parent; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == this) throw std::invalid_argument(name + " cannot be its own ancestor");
    }
    const Vec3d position = ExactPosition();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();

    std::erase(Siblings(), this);
    parent_ = parent;
    Siblings().push_back(this);
    InvalidatePose();

    if (keep == Keep::WorldPose) {
        SetExactPosition(position);
        SetRotation(rotation);
        const Vec3 inherited = WorldScale();
        for (int axis = 0; axis < 3; ++axis) {
            localScale_[axis] *= RatioOrZero(scale[axis], inherited[axis]);
        }
        InvalidatePose();
    }
    if (parent && parent->doomed_) Destroy();
    RefreshActive();
}

SceneObject* SceneObject::FindBelow(std::string_view wanted) const {
    for (SceneObject* child : children_) {
        if (child->doomed_) continue;
        if (child->name == wanted) return child;
        if (SceneObject* found = child->FindBelow(wanted)) return found;
    }
    return nullptr;
}

void SceneObject::SetLocalPosition(Vec3 position) {
    localPosition_ = Vec3d(position);
    InvalidatePose();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    localRotation_ = rotation;
    InvalidatePose();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    InvalidatePose();
}

Quat SceneObject::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

Vec3 SceneObject::WorldScale() const {
    const Mat4d& toWorld = ToWorld();
    return Vec3(glm::length(toWorld[0]), glm::length(toWorld[1]), glm::length(toWorld[2]));
}

void SceneObject::SetExactPosition(Vec3d position) {
    localPosition_ =
        parent_ ? Vec3d(glm::inverse(parent_->ToWorld()) * glm::dvec4(position, 1)) : position;
    InvalidatePose();
}

void SceneObject::SetRotation(Quat rotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

void SceneObject::LookAt(Vec3 point, Vec3 up) {
    SetRotation(LookRotation(Vec3(Vec3d(point) - ExactPosition()), up));
}

const Mat4d& SceneObject::ToWorld() const {
    if (poseStale_) {
        toWorld_ = Placement(localPosition_, localRotation_, localScale_);
        if (parent_) toWorld_ = parent_->ToWorld() * toWorld_;
        poseStale_ = false;
    }
    return toWorld_;
}

Vec3 SceneObject::PointToWorld(Vec3 local) const {
    return Vec3(ToWorld() * glm::dvec4(local, 1));
}

Vec3 SceneObject::PointToLocal(Vec3 world) const {
    return Vec3(glm::inverse(ToWorld()) * glm::dvec4(world, 1));
}

void SceneObject::InvalidatePose() {
    // Below a stale object everything is stale already.
    if (poseStale_) return;
    poseStale_ = true;
    for (SceneObject* child : children_)
        child->InvalidatePose();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *components_.emplace_back(std::move(component));
    added.object_ = this;
    ComponentSchedule::Get().Add(added);
    if (doomed_) added.Destroy();
}

}  // namespace Korvane
