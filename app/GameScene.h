#pragma once
#include <string>
#include <vector>

class Renderer;

/// The scene the game starts with: GameMain, the battle camera, the battle root "NORMAL", the
/// screen canvas "MainCanvas/UI" and the audio manager; and every template the game registers.
namespace GameScene {
void RegisterTemplates();
void Build();
/// Pointer input for the screens, once per tick before behaviours update.
void HandleInput();
void Draw(Renderer& r);
/// In a window: a screen listing why the content cannot be played.
void ShowContentError(const std::vector<std::string>& errors);
/// True once saved progress was read at start-up (so leaving may save it).
bool SavedProgressRead();
bool WriteContactSheets(Renderer& r, const std::string& file);
/// The base fields of the automation state.
void AddBaseStateFields();
}  // namespace GameScene
