/*
 * Keeps builder functions by name and runs them to make scene objects, either handed to the caller
 * or attached to the scene.
 */
#include "platform/Templates.h"

#include <algorithm>
#include <map>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace {
// Created on first use, so code running during static initialisation can already register.
std::map<std::string, Templates::Builder>& Registry() {
    static std::map<std::string, Templates::Builder> r;
    return r;
}
}  // namespace

namespace Templates {
// A repeated name replaces the earlier builder.
void Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool Has(const std::string& name) { return Registry().count(name) > 0; }

std::unique_ptr<SceneObject> Build(const std::string& name) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("no template named " + name);
        return nullptr;
    }
    auto obj = it->second();
    if (obj && obj->name.empty()) obj->name = name;
    return obj;
}

SceneObject* Instantiate(const std::string& name, SceneObject* parent) {
    auto obj = Build(name);
    if (!obj) return nullptr;
    // Ownership moves to the parent, or to the scene root without one.
    return (parent ? parent : &Scene::Root())->AdoptChild(std::move(obj));
}

std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

void Clear() { Registry().clear(); }
}  // namespace Templates
