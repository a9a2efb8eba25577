#pragma once

/// The screens between runs that pay rewards: achievements and their unlock notice, daily
/// tasks and sign-in.
namespace MetaScreens {
/// Registers their templates and adds "achievements", "daily" and "signin" to the automation
/// state (each filled while its screen is active).
void RegisterTemplates();
void AddStateFields();
}  // namespace MetaScreens
