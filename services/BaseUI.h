#pragma once
#include <any>
#include <vector>

#include "platform/Behaviour.h"

using UIArgs = std::vector<std::any>;

/// The protocol of every screen: opening and closing animation of the child "actNode", the input
/// gate GameConfig::Controllable, and stretching over the parent.
class BaseUI : public Behaviour {
public:
    virtual void OnShow(const UIArgs& args);
    virtual void Adaptive(SceneObject* node);
    virtual void HideUI(const UIArgs& args);

    SceneObject* actNode() const;
    /// Closing: hidden and shrinking away, or gone since.
    bool Closing() const { return closing; }

private:
    bool closing = false;
};
