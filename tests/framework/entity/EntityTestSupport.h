// Shared helpers of the entity tests: an engine with a fresh entity manager,
// and an entity that records the calls it receives.
#pragma once

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntity.h"
#include "framework/entity/CEntityManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace entity_test {

using OrbinFramework::CEngine;
using OrbinFramework::CEntity;
using OrbinFramework::CEntityManager;

// Calls seen by recording entities, in order: "<name>:<call>".
using CallLog = std::vector<std::string>;

class RecordingEntity : public CEntity {
public:
    RecordingEntity(const std::string& n, CallLog* log, bool* deletedFlag = nullptr)
        : log_(log), deleted_(deletedFlag) {
        name = n;
    }
    ~RecordingEntity() override {
        if (deleted_) *deleted_ = true;
    }
    void Update(float) override { Note("update"); ++updates; }
    void Render() override { Note("render"); }
    void OnActivate() override { Note("activate"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnAdded() override { Note("added"); }
    void OnAttached() override { Note("attached"); }
    void OnPositionChanged() override {
        Note("position");
        CEntity::OnPositionChanged();
    }
    void OnScaleChanged() override {
        Note("scale");
        CEntity::OnScaleChanged();
    }

    int updates = 0;

private:
    void Note(const char* what) {
        if (log_) log_->push_back(name + ":" + what);
    }
    CallLog* log_;
    bool* deleted_;
};

// The engine object is constructed first so that new entities pick it up.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<CEngine>();
        manager = new CEntityManager;
        engine->entityManager = manager;
    }
    void TearDown() override {
        delete manager;
        engine->entityManager = nullptr;
        engine.reset();
    }

    // Names of the entities that logged the given call, in order.
    std::vector<std::string> Calls(const std::string& what) const {
        std::vector<std::string> out;
        const std::string suffix = ":" + what;
        for (const auto& c : log) {
            if (c.size() > suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0) {
                out.push_back(c.substr(0, c.size() - suffix.size()));
            }
        }
        return out;
    }

    RecordingEntity* Make(const std::string& n, CEntity* parentEntity = nullptr, bool* deletedFlag = nullptr) {
        auto* e = new RecordingEntity(n, &log, deletedFlag);
        if (parentEntity) e->AttachTo(parentEntity);
        return e;
    }

    std::unique_ptr<CEngine> engine;
    CEntityManager* manager = nullptr;
    CallLog log;
};

}  // namespace entity_test
