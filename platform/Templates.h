#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SceneObject;

/// Templates instantiated by name ("Bullet_Pepper", "HurtNumber", "LevelUpUI", …): builder
/// functions that assemble a detached object tree. Game code registers its builders at start-up.
namespace Templates {
using Builder = std::function<std::unique_ptr<SceneObject>()>;
void Register(const std::string& name, Builder builder);
bool Has(const std::string& name);
/// A new copy under parent (the scene root if null), active, with its lifecycle started.
/// Null (with an error logged) if no builder has that name.
SceneObject* Instantiate(const std::string& name, SceneObject* parent = nullptr);
/// A new detached copy: no lifecycle call runs until it is attached (SceneObject::AdoptChild).
std::unique_ptr<SceneObject> Build(const std::string& name);
std::vector<std::string> Names();
void Clear();
}  // namespace Templates
