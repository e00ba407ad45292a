// Shared set-up of the engine-helper tests: the headless engine, a private
// temp folder for fixture files and access to what was drawn and logged.
#pragma once

#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
        char pattern[] = "/tmp/tarvelo-hge-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }

    void TearDown() override {
        hge->Release();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Writes a fixture file and returns its full path.
    std::string Write(const std::string& name, const std::string& content) {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // An uncompressed 32-bit TGA image, enough for Texture_Load.
    std::string WriteImage(const std::string& name, int w, int h) {
        std::string tga(18, '\0');
        tga[2] = 2;
        tga[12] = static_cast<char>(w & 0xFF);
        tga[13] = static_cast<char>(w >> 8);
        tga[14] = static_cast<char>(h & 0xFF);
        tga[15] = static_cast<char>(h >> 8);
        tga[16] = 32;
        tga[17] = 0x28;
        tga.append(static_cast<size_t>(w) * h * 4, '\xFF');
        return Write(name, tga);
    }

    std::vector<hgeQuad> Quads() const {
        std::vector<hgeQuad> quads;
        for (const auto& d : hge_test::Draws())
            if (d.kind == hge_test::DrawRecord::Quad) quads.push_back(d.quad);
        return quads;
    }

    bool Logged(const std::string& text) const {
        for (const auto& line : hge_test::LogLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    HGE* hge = nullptr;
    std::string dir;
};
