// Shared set-up of the widget tests: the headless engine with an entity
// manager, a small resource script, a string table and a test font
// registered as "Doriv_0" (also the resource font "Main"), all made in a
// scratch folder; plus a listener that
// records every report it gets.
#pragma once

#include "framework/engine/CEngine.h"
#include "framework/engine/CStringManager.h"
#include "framework/entity/CEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CButtonListener.h"
#include "framework/gui/CCheckBoxListener.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CListboxListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CSliderListener.h"
#include "framework/hge/hgeResourceManager.h"
#include "platform/hge/HgeTest.h"
#include "support/HeadlessEngine.h"
#include "support/HeadlessHge.h"
#include "support/ScratchFolder.h"
#include "support/TinyTga.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gui_test {

using namespace OrbinFramework;

using Events = std::vector<std::string>;

// Plays all five listener roles at once, so reports from different kinds of controls end up in one
// list in the order they came. Button reports begin with the action, while answers and check boxes
// begin with the name of the sender, which decides what prefix Only needs.
class Recorder : public CButtonListener,
                 public CQuestionListener,
                 public CSliderListener,
                 public CCheckBoxListener,
                 public CListboxListener {
public:
    void OnButtonPressed(const std::string& n) override { events.push_back("pressed " + n); }
    void OnButtonReleased(const std::string& n) override { events.push_back("released " + n); }
    void OnButtonEnter(const std::string& n) override { events.push_back("enter " + n); }
    void OnButtonLeave(const std::string& n) override { events.push_back("leave " + n); }
    void OnAnswer(const std::string& n, bool yes) override { events.push_back(n + (yes ? " yes" : " no")); }
    void OnSliderChanged(const std::string& n, float v) override {
        // The name and the number are kept apart: events says which slider reported, and values
        // holds just the numbers, in the same order.
        events.push_back("slider " + n);
        values.push_back(v);
    }
    void OnCheckBoxChanged(const std::string& n, bool on) override {
        events.push_back(n + (on ? " ticked" : " clear"));
    }
    void OnListboxClick(const std::string& n, const std::string& text) override {
        events.push_back("list " + n + " " + text);
    }

    // Only the events that start with the prefix.
    Events Only(const std::string& prefix) const {
        // A plain prefix match: "pressed" picks the presses of any button, and a short name also
        // matches longer names that start with it.
        Events out;
        for (const auto& e : events)
            if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
        return out;
    }

    Events events;
    std::vector<float> values;
};

// Letters of the test font: "A" 10 x 20 (pre 1, post 2), "B" 6 x 16,
// " " 4 x 1, "?" 8 x 12; line height 20.
constexpr char kFontDescription[] =
    "[HGEFONT]\r\nBitmap=font.tga\r\n"
    "Char=\"A\",0,0,10,20,1,2\r\nChar=\"B\",10,0,6,16,0,0\r\nChar=20,16,0,4,1,0,0\r\nChar=\"?\",20,0,8,12,0,0\r\n";

// Base fixture of the widget tests. SetUp builds the engine, writes the files into the scratch
// folder and then loads them; a test adds its controls with Add and moves time on with Frame,
// Click or Key. Controls report to the recorder through a plain pointer. TearDown destroys the
// engine while the recorder still exists.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If this fails, SetUp stops here and the test body is skipped, but TearDown still runs,
        // so it has to cope with an engine that was never made.
        ASSERT_TRUE(StartHeadlessEngine(engine));
        engine->entityManager = new CEntityManager;

        // The resource script and the font description refer to these images by file name, so the
        // files are written before either is loaded.
        WriteImage("button.tga", 200, 100);
        WriteImage("window.tga", 64, 32);
        WriteImage("font.tga", 32, 32);
        folder.Write("test.fnt", kFontDescription);
        folder.Write("strings.txt",
                     "[HGESTRINGTABLE]\nYES=\"AB\"\nNO=\"B\"\nOK=\"A\"\nQ_TEST=\"AA AA\"\nLINK=\"A\"\n"
                     "TRICKY=\"%s%n%d\"\n");
        // Virtual, and called from here rather than from the constructor, so a derived fixture can
        // supply its own script.
        folder.Write("main.res", ResourceScript());
        engine->resources = new hgeResourceManager(folder.File("main.res").c_str());
        engine->strings = new CStringManager;
        engine->strings->Load(folder.File("strings.txt"));
        GetFontRegistry()->LoadFont("Doriv_0", folder.File("test.fnt"));
        // Starts the tests with an empty draw list, whatever the loading above may have drawn.
        hge_test::ClearDraws();
    }

    void TearDown() override {
        // The registry is not a member of the fixture, so its fonts would stay for the next test.
        // They are dropped while the engine still exists.
        GetFontRegistry()->Clear();
        engine.reset();
    }

    virtual std::string ResourceScript() const {
        // The hot spot of "Track" is the middle of its 40 x 8 picture, so it is drawn centred on
        // its position.
        return "Texture \"button\" { filename = \"" + folder.File("button.tga") + "\" }\n"
               "Texture \"WindowOptimal\" { filename = \"" + folder.File("window.tga") + "\" }\n"
               "Sprite \"ButtonWhite\" { texture = \"button\" rect = 0, 0, 200, 100 }\n"
               "Sprite \"IconLock\" { texture = \"button\" rect = 0, 0, 10, 10 }\n"
               "Sprite \"Track\" { texture = \"button\" rect = 0, 0, 40, 8 hotspot = 20, 4 }\n"
               "Font \"Main\" { filename = \"" + folder.File("test.fnt") + "\" }\n";
    }

    CEntityManager* Manager() const { return engine->entityManager; }

    template <typename T>
    T* Add(T* e, CEntity* parentEntity = nullptr) {
        // The parent is set before the manager gets the entity, so it is already in its place in
        // the tree when first updated.
        if (parentEntity) e->AttachTo(parentEntity);
        Manager()->Add(e);
        return e;
    }

    // One frame of dt seconds with the cursor at (mx, my) and the given key
    // edges (HGE key code, down).
    void Frame(float mx, float my, std::initializer_list<std::pair<int, bool>> keys = {}, float dt = 0.016f) {
        StepHeadlessFrame(*engine, mx, my, keys, dt);
    }
    void Frames(int n, float dt, float mx = -100, float my = -100) {
        for (int i = 0; i < n; ++i) Frame(mx, my, {}, dt);
    }
    // A click: the button goes down in one frame and up in the next.
    void Click(float mx, float my) {
        // An edge holds until the opposite one is sent: without the second frame the button would
        // stay down for the rest of the test.
        Frame(mx, my, {{HGEK_LBUTTON, true}});
        Frame(mx, my, {{HGEK_LBUTTON, false}});
    }
    void Key(int key) {
        // The cursor is parked at (-100, -100), so a control placed on the screen loses its hover
        // here, and a press can only come from the key.
        Frame(-100, -100, {{key, true}});
        Frame(-100, -100, {{key, false}});
    }

    static std::vector<hgeQuad> Quads() { return DrawnQuads(); }
    std::vector<hgeQuad> Drawn(CEntity& e) {
        // Renders this one entity outside the frame loop, so the quads returned are its own and
        // nothing the manager drew is mixed in.
        hge_test::ClearDraws();
        e.Render();
        return Quads();
    }
    // Corners run clockwise from the top left. Width and Height compare one coordinate of two
    // corners, so they hold only for quads that are not rotated.
    static float Width(const hgeQuad& q) { return q.v[1].x - q.v[0].x; }
    static float Height(const hgeQuad& q) { return q.v[2].y - q.v[1].y; }

    void WriteImage(const std::string& name, int w, int h) {
        folder.Write(name, TinyTga(w, h));
    }

    // Declared before the engine and therefore destroyed after it, so the folder outlasts whatever
    // was loaded from it.
    ScratchFolder folder;
    std::unique_ptr<CEngine> engine;
    Recorder recorder;
};

}  // namespace gui_test
