// Shared set-up of the engine-helper tests: the headless engine, a private
// temp folder for fixture files and access to what was drawn and logged.
#pragma once

#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"
#include "support/HeadlessHge.h"
#include "support/ScratchFolder.h"
#include "support/TinyTga.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class HgeHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        hge_test::Reset();
        hge_test::UseNullBackend();
        hge = hgeCreate(HGE_VERSION);
        hge_test::ClearDraws();
        hge_test::ClearLog();
        dir = folder.Path();
        dir.pop_back();
    }

    void TearDown() override { hge->Release(); }

    // Writes a fixture file and returns its full path.
    std::string Write(const std::string& name, const std::string& content) { return folder.Write(name, content); }

    // A white image, enough for Texture_Load.
    std::string WriteImage(const std::string& name, int w, int h) {
        return Write(name, TinyTga(w, h));
    }

    std::vector<hgeQuad> Quads() const { return DrawnQuads(); }

    bool Logged(const std::string& text) const {
        for (const auto& line : hge_test::LogLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    HGE* hge = nullptr;
    ScratchFolder folder;
    std::string dir;  // the folder, without a trailing slash
};
