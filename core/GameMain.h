#pragma once
#include <functional>
#include <string>

#include "platform/Behaviour.h"

class Camera;

/// The one object that lives from launch to exit: records the view size, opens the archive,
/// has the configuration and saved progress read, shows the loading screen, and watches the
/// frame rate. All rewarded videos and analytics events pass through it.
class GameMain : public Behaviour {
public:
    static inline GameMain* ins = nullptr;

    Camera* MainCamera = nullptr;
    SceneObject* UIParent = nullptr;

    float m_time = 0;   ///< smoothed frame time, s
    float fps = 0;
    float m_tt = 0;     ///< time in the current slow-frame window, s
    float m_state = -1; ///< slow frames in the window; -1 = no window open

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// One frame of the frame monitor with the given unscaled and scaled frame times.
    void MonitorFrame(float unscaledDt, float scaledDt);

    /// Asks for a rewarded video; succ runs when it completes. fail is accepted and never used.
    static void ShowVideo(std::function<void()> succ, std::function<void()> fail = {});
    /// The single exit of every analytics event.
    static void OnUMengEvent(const std::string& eventName);

    /// Where videos and events go. Until the host bridge installs its own, a video completes at
    /// once (as with ads off) and events only reach the log.
    static inline std::function<void(std::function<void()> succ)> videoHandler;
    static inline std::function<void(const std::string&)> eventHandler;
    /// The low-frame-rate event went out this battle (once per battle).
    static inline bool isOnFrameEvent = false;
    /// Start-up steps that other subsystems provide (configuration read, saved progress read).
    static inline std::function<void()> loadConfiguration;
    static inline std::function<void()> readSavedProgress;
    /// The stored record has been read: only from then on may a save write over it.
    static inline bool savedProgressRead = false;

    /// Battle time in seconds, for the frame event (the battle installs it).
    static inline std::function<float()> battleTime;

    static void RefreshViewSize(float orthographicSize, float screenWidth, float screenHeight);
};
