#pragma once
// The game's global sound switch: one instance that survives scene loads,
// keeps the switch under "Seda" and applies it as the mute flag of every audio
// source of the loaded scenes (inactive and kept objects included) when it is
// created, after every scene load and whenever the switch changes. A later
// copy destroys its own object when it is created.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scenes.h"

namespace eng {
class ClassRegistry;
} // namespace eng

class AudioManager : public eng::Behaviour {
public:
    // The registered instance; reads empty under a later engine (tests).
    static inline eng::Ref<AudioManager> instance;
    bool soundOn = false;  // loaded on creation

    // Reads the switch, creating "Seda" = 1 on a fresh device.
    void LoadSound();
    // Mutes (switch off) or unmutes every source; touches nothing else.
    void ApplySound();
    // Sets, stores, saves and applies the switch.
    void SetSound(bool state);

    static void describe(eng::ClassRegistry& registry);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void OnSceneLoaded(eng::Scene& scene, eng::LoadMode mode);

    eng::SubscriptionId subscription = 0;  // 0: not subscribed
};
