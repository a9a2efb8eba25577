/*
 * Runs the start-up sequence, watches the frame rate during play and forwards videos and events to
 * installable handlers. The hooks are optional and are tested before use, so those for start-up
 * have to be set before Start runs.
 */
#include "core/GameMain.h"

#include "core/BundleManager.h"
#include "core/GameConfig.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "services/Screens.h"
#include "services/StringUtils.h"


void GameMain::Awake() { ins = this; }

void GameMain::OnDestroy() {
    // Destroying an older instance must not clear a newer one that has since registered itself.
    if (ins == this) ins = nullptr;
}

void GameMain::RefreshViewSize(float orthographicSize, float screenWidth, float screenHeight) {
    GameConfig::ViewHeight = orthographicSize;
    // With size 5 on a 1080 by 1920 screen the half width is 5 * 1080 / 1920 = 2.8125.
    GameConfig::ViewWidth = orthographicSize * screenWidth / screenHeight;
}

void GameMain::Start() {
    if (MainCamera) RefreshViewSize(MainCamera->orthographicSize, kDesignWidth, kDesignHeight);
    BundleManager::LoadAllBundles();
    if (loadConfiguration) loadConfiguration();
    if (readSavedProgress) readSavedProgress();
    Screens::Show(Screens::LoadingUI, Screens::UI, {});
}

void GameMain::Update() {
    // A portrait-only game: the landscape recompute never triggers on the desktop.
    if (!GameConfig::IsPause && Time::firstTickOfDisplayFrame) MonitorFrame(Time::displayFrameDelta, Time::deltaTime);
}

void GameMain::MonitorFrame(float unscaledDt, float scaledDt) {
    // Moves a tenth of the way to the new frame time: from 0.016 s, one 0.5 s frame gives 0.0644
    // s.
    m_time += (unscaledDt - m_time) * 0.1f;
    fps = m_time > 0 ? 1.0f / m_time : 0;
    if (fps < 10) {
        m_state += 1;
        // Counting starts at -1, so the fourth slow frame in a window reaches 3 and sends the
        // event.
        if (m_state >= 3 && !isOnFrameEvent) {
            m_tt = 0;
            m_state = -1;
            isOnFrameEvent = true;
            float minutes = battleTime ? battleTime() / 60.0f : 0;
            OnUMengEvent("Frame_LowerThan10_GameTime_" + StringUtils::ToRangeStr_GameTime(minutes));
        }
    }
    if (m_state >= 0) {
        m_tt += scaledDt;
        if (m_tt > 3) {
            m_tt = 0;
            m_state = -1;
        }
    }
}

void GameMain::ShowVideo(std::function<void()> succ, std::function<void()>) {
    if (videoHandler) {
        videoHandler(std::move(succ));
        return;
    }
    // Without a handler the reward runs before ShowVideo returns.
    if (succ) succ();
}

void GameMain::OnUMengEvent(const std::string& eventName) {
    Log::Debug("请来此处将sdk打点事件接入。打点事件 => " + eventName);
    if (eventHandler) eventHandler(eventName);
}
