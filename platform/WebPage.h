#pragma once
#include <functional>
#include <string>

/// The page around the browser build. On the desktop every call does nothing (InBrowser is false).
namespace WebPage {
/// True in the browser build.
bool InBrowser();
/// Hands the loop to the browser: `frame` runs once per animation frame from then on, and the call
/// never returns (what lives on the caller's stack stays alive).
void RunFrames(std::function<void()> frame);
/// Runs when the page is hidden (another tab, a locked phone, a closing tab): the last moment a
/// save is sure to reach storage.
void OnHidden(std::function<void()> handler);
/// Copies the save folder to the browser's persistent storage. Asynchronous; a copy asked for
/// while one is on its way follows it.
void FlushStorage();
/// What the page's `verdant.state()` answers: the game's state as JSON text.
void ExposeState(std::function<std::string()> provider);
}  // namespace WebPage
