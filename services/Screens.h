#pragma once
#include <string>

#include "services/BaseUI.h"

/// How the layers below the screens open and close them: by name, through the screen manager,
/// which installs itself here. Without one (a bare battle in a test) nothing opens.
namespace Screens {
inline const std::string UI = "MainCanvas/UI";
inline const std::string NORMAL = "NORMAL";
inline const std::string LoadingUI = "LoadingUI";
inline const std::string StartUI = "StartUI";
inline const std::string GamePanel = "GamePanel";
inline const std::string GameUI = "GameUI";
inline const std::string GuideLevelUpUI = "GuideLevelUpUI";
inline const std::string ResurgenceUI = "ResurgenceUI";
inline const std::string ResultUI = "ResultUI";

using ShowFn = void (*)(const std::string& name, const std::string& parentName, const UIArgs& args);
using HideFn = void (*)(const std::string& name);
void Install(ShowFn show, HideFn hide);

void Show(const std::string& name, const std::string& parentName, const UIArgs& args);
void Hide(const std::string& name);
}  // namespace Screens
