// The game's engine object started on the null backend, as the entity
// fixtures need it; the CEngine shuts the interface down when it goes.
#pragma once

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

// A fresh engine in `engine`, with its settings in iniFile when one is given.
// False when the engine would not start: callers wrap it in ASSERT_TRUE.
inline bool StartHeadlessEngine(std::unique_ptr<OrbinFramework::CEngine>& engine, const std::string& iniFile = {})
{
    hge_test::Reset();
    hge_test::ClearLog();
    hge_test::UseNullBackend();
    engine = std::make_unique<OrbinFramework::CEngine>();
    engine->hge = hgeCreate(HGE_VERSION);
    if (!iniFile.empty()) engine->hge->System_SetState(HGE_INIFILE, iniFile.c_str());
    return engine->hge->System_Initiate();
}

// One frame of dt seconds through the engine's entity manager, with the
// cursor at (mx, my) and the given key edges (HGE key code, down).
inline void StepHeadlessFrame(OrbinFramework::CEngine& engine, float mx, float my,
                              std::initializer_list<std::pair<int, bool>> keys, float dt)
{
    for (const auto& k : keys) hge_test::PushKey(k.first, k.second);
    engine.mouseX = mx;
    engine.mouseY = my;
    engine.entityManager->Update(dt);
    hge_test::EndFrame();
}
