// Shared set-up of the front-end screen tests: the headless engine with an
// entity manager, the null audio device with the few sounds and the music
// the screens use, a small resource script (buttons, window, figures), a
// string table, registry fonts and small dress catalogues, all made in a
// scratch folder that is also the storage folder (XDG_DATA_HOME).
#pragma once

#include "app/AppTestSupport.h"
#include "app/CGameApp.h"
#include "app/CGameData.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CMusicTrack.h"
#include "framework/engine/CStringManager.h"
#include "framework/entity/CEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CGUIEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/hge/hgeResourceManager.h"
#include "platform/audio/AudioTest.h"
#include "platform/hge/HgeTest.h"
#include "support/ButtonRows.h"
#include "support/ScratchFolder.h"
#include "support/TinyWav.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace frontend_test {

using namespace OrbinFramework;

// Records every answer as "name yes" or "name no".
class Opener : public CQuestionListener {
public:
    void OnAnswer(const std::string& n, bool yes) override { answers.push_back(n + (yes ? " yes" : " no")); }
    std::vector<std::string> answers;
};

// Also notes whether the screen had begun closing when each answer came.
class WatchingOpener : public Opener {
public:
    void OnAnswer(const std::string& n, bool yes) override {
        Opener::OnAnswer(n, yes);
        closingAtAnswer.push_back(screen && screen->closeWhenFaded);
    }
    CScreenEntity* screen = nullptr;
    std::vector<bool> closingAtAnswer;
};

// One control of a screen's table: its hit box's middle and size on the
// screen and, for a button, its hot keys.
struct ControlPlace {
    const char* what;
    const CGUIEntity* control;
    float x, y, w, h;
    std::vector<int> keys;
};

// Each control stands where its row says; with a parent, it is that
// entity's child.
inline void ExpectControlsAt(const std::vector<ControlPlace>& rows, const CEntity* parent = nullptr) {
    for (const ControlPlace& c : rows) {
        SCOPED_TRACE(c.what);
        ExpectHitRectAt(c.control, c.x, c.y, c.w, c.h);
        if (parent) {
            EXPECT_EQ(c.control->parent, parent);
        }
        if (auto* button = dynamic_cast<const CMyButtonEntity*>(c.control)) {
            EXPECT_EQ(button->hotKeys, c.keys);
        }
    }
}

class FrontendTest : public ::testing::Test {
protected:
    void SetUp() override {
        hge_test::Reset();
        hge_test::ClearLog();
        hge_test::UseNullBackend();
        audio_test::UseNullDevice();
        setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
        if (UseGameApp())
            engine = EnginePtr(new CGameApp, [](CEngine* e) { delete static_cast<CGameApp*>(e); });
        else
            engine = EnginePtr(new CEngine, [](CEngine* e) { delete e; });
        engine->hge = hgeCreate(HGE_VERSION);
        folder.Write("app.ini", "[SYSTEM]\nSoundVolume=0.5\nMusicVolume=0.25\nWindowed=1\nSysCursor=0\n");
        engine->hge->System_SetState(HGE_INIFILE, folder.File("app.ini").c_str());
        ASSERT_TRUE(engine->hge->System_Initiate());
        engine->entityManager = new CEntityManager;
        engine->audio = new CAudioManager;
        ASSERT_TRUE(engine->audio->OpenDevice());
        folder.Write("tiny.wav", TinyWav());
        for (const char* sound : {"ButtonPress", "MouseOver"})
            engine->audio->LoadSound(sound, folder.File("tiny.wav"), 1.0f);
        engine->audio->LoadMusic("Music2", folder.File("tiny.wav"), 1.0f);

        WriteImage("button.tga", 64, 64);
        WriteImage("window.tga", 64, 32);
        WriteImage("font.tga", 32, 32);
        folder.Write("test.fnt",
                     "[HGEFONT]\r\nBitmap=font.tga\r\nChar=\"A\",0,0,10,20,1,2\r\nChar=20,16,0,4,1,0,0\r\n");
        folder.Write("strings.txt",
                     "[HGESTRINGTABLE]\nWELCOME=\"Hello, \"\nTEXT_PLAYER_EXIST=\"taken\"\n"
                     "TEXT_MUCH_PLAYER=\"too many\"\nQ_CONTINUE=\"go on?\"\n");
        folder.Write("main.res", ResourceScript());
        engine->resources = new hgeResourceManager(folder.File("main.res").c_str());
        engine->strings = new CStringManager;
        engine->strings->Load(folder.File("strings.txt"));
        for (const char* font : {"Doriv_0", "Zombi_1"})
            GetFontRegistry()->LoadFont(font, folder.File("test.fnt"));

        apptest::ResetGameData(folder.Path());
        FillCatalogues();
        hge_test::ClearDraws();
    }

    void TearDown() override {
        GetFontRegistry()->Clear();
        engine.reset();
        apptest::ResetGameData(folder.Path());
        audio_test::UseEnvironment();
        unsetenv("XDG_DATA_HOME");
    }

    // The menu reads the application object's flags.
    virtual bool UseGameApp() const { return false; }

    // Figures: every layer 4 frames, their pictures 270 px right of the
    // entity position as in the game's data.
    std::string ResourceScript() const {
        std::string script = "Texture \"button\" { filename = \"" + folder.File("button.tga") + "\" }\n"
                             "Texture \"WindowOptimal\" { filename = \"" + folder.File("window.tga") + "\" }\n"
                             "Font \"Main\" { filename = \"" + folder.File("test.fnt") + "\" }\n";
        for (const char* sprite : {"ButtonWhite", "Button", "ButtonCorner", "LoadPart", "WindowOptimal"})
            script += std::string("Sprite \"") + sprite + "\" { texture = \"button\" rect = 0, 0, 64, 64 }\n";
        std::vector<std::string> layers;
        for (std::string sex : {"Man", "Woman"}) {
            layers.push_back(sex + "BodyInterface");
            for (int i = 0; i < 12; ++i) layers.push_back(sex + "Face_" + std::to_string(i) + "_Interface");
            for (int t = 1; t <= 3; ++t)
                for (const char* part : {"HairFront_", "HairBack_", "Dress_"})
                    layers.push_back(sex + part + std::to_string(t) + "_Interface");
        }
        for (const std::string& layer : layers)
            script += "Animation \"" + layer +
                      "\" { texture = \"button\" rect = 0, 0, 8, 8 frames = 4 fps = 10 hotspot = -270, -100 }\n";
        return script;
    }

    // Men: body colours A, B; dresses 1, 2, 3; hair 1 and 2 (with a bone).
    // Women: one body colour; dresses 1, 2; hair 1 (flower) and 3 (without).
    static void FillCatalogues() {
        CGameData* data = GetGameData();
        auto item = [](int type, uint32_t colour, const std::string& correct) {
            auto* d = new SDressItem;
            d->type = type;
            d->colour = colour;
            d->correct = correct;
            return d;
        };
        data->menBodyColours = {0xFFA0A0A0, 0xFFB0B0B0};
        data->womenBodyColours = {0xFFC0C0C0};
        data->menDress = {item(1, 0xFF000001, ""), item(2, 0xFF000002, ""), item(3, 0xFF000003, "")};
        data->menHair = {item(1, 0xFF000011, ""), item(2, 0xFF000012, "bone")};
        data->womenDress = {item(1, 0xFF000021, ""), item(2, 0xFF000022, "")};
        data->womenHair = {item(1, 0xFF000031, "flower"), item(3, 0xFF000033, "without")};
    }

    static void AddProfiles(std::initializer_list<const char*> names, const char* active = nullptr) {
        CGameData* data = GetGameData();
        for (const char* n : names) ASSERT_TRUE(data->CreateProfile(n, SAppearance()));
        if (active) {
            ASSERT_TRUE(data->SelectProfile(active));
        }
    }
    static std::vector<std::string> ProfileNames() {
        std::vector<std::string> names;
        for (const SPlayerProfile* p : GetGameData()->profiles) names.push_back(p->name);
        return names;
    }
    static std::string CurrentName() {
        const SPlayerProfile* p = GetGameData()->GetCurrentPlayer();
        return p ? p->name : "";
    }

    CEntityManager* Manager() const { return engine->entityManager; }

    template <typename T>
    T* Add(T* e, float screenLayer) {
        e->SetLayer(screenLayer);
        Manager()->Add(e);
        return e;
    }

    // One frame of dt seconds with the cursor at (mx, my), key edges and a
    // typed character (0: none).
    void Frame(float mx = -100, float my = -100, std::initializer_list<std::pair<int, bool>> keys = {},
               int typed = 0, float dt = 0.05f) {
        for (const auto& k : keys) hge_test::PushKey(k.first, k.second);
        if (typed) hge_test::PushChar(typed);
        engine->mouseX = mx;
        engine->mouseY = my;
        Manager()->Update(dt);
        if (engine->audio) engine->audio->Update(dt);
        hge_test::EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Type(int c) { Frame(-100, -100, {}, c); }
    void Key(int key) {
        Frame(-100, -100, {{key, true}});
        Frame(-100, -100, {{key, false}});
    }
    // A click on the entity's hit rectangle.
    void Click(const CGUIEntity* e) {
        const float cx = (e->hitRect.x1 + e->hitRect.x2) / 2;
        const float cy = (e->hitRect.y1 + e->hitRect.y2) / 2;
        Frame(cx, cy, {{HGEK_LBUTTON, true}});
        Frame(cx, cy, {{HGEK_LBUTTON, false}});
    }

    // The top screen of the stack, or null.
    CEntity* Top() const { return Manager()->screens.empty() ? nullptr : Manager()->screens.back(); }

    // Live entities of type T (also those added during the last pass).
    template <typename T>
    std::vector<T*> Live() const {
        std::vector<T*> found;
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (T* t = dynamic_cast<T*>(e); t && !e->dead) found.push_back(t);
        return found;
    }
    // The first live entity of type T with the name. The name is compared
    // first: a cast per entity, asked every frame, was a good part of a run.
    template <typename T>
    T* Find(const std::string& entityName) const {
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (e->name == entityName && !e->dead)
                    if (T* t = dynamic_cast<T*>(e)) return t;
        return nullptr;
    }

    bool Logged(const std::string& part) const {
        for (const auto& line : hge_test::LogLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    static bool Active(const CEntity* e) { return e && e->updatable && !e->dead && !e->IsPaused(); }

    void WriteImage(const std::string& fileName, int w, int h) {
        std::string tga(18, '\0');
        tga[2] = 2;
        tga[12] = static_cast<char>(w & 0xFF);
        tga[13] = static_cast<char>(w >> 8);
        tga[14] = static_cast<char>(h & 0xFF);
        tga[15] = static_cast<char>(h >> 8);
        tga[16] = 32;
        tga[17] = 0x28;
        tga.append(static_cast<size_t>(w) * h * 4, '\xFF');
        folder.Write(fileName, tga);
    }

    ScratchFolder folder;
    // The application object is deleted as its own type.
    using EnginePtr = std::unique_ptr<CEngine, void (*)(CEngine*)>;
    EnginePtr engine{nullptr, nullptr};
    Opener opener;
};

}  // namespace frontend_test
