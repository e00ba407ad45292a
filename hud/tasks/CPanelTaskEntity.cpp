#include "hud/tasks/CPanelTaskEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"
#include "hud/tasks/CBuildTask.h"
#include "hud/tasks/CTaskManager.h"
#include "platform/hge/hge.h"


namespace OrbinFramework {

namespace {

constexpr int kCentredBoth = HGETEXT_CENTER | HGETEXT_MIDDLE;
// Inks, as rgb: a light green for the title, pink for the call for
// materials, white for the rest.
constexpr DWORD kTitleInk = 0x9BFF9B;
constexpr DWORD kWhiteInk = 0xFFFFFF;
constexpr DWORD kTaskMaterialsInk = 0xFF9B9B;

class PanelPainter {
public:
    PanelPainter(CEngine* e, float alpha) : engine(e), alphaScale(alpha) {}

    void Sprite(const char* name, float px, float py, float sx = 1.0f, float sy = 1.0f) const {
        hgeSprite* s = LookupSprite(engine, name);
        if (!s) return;
        s->SetColor(ScaleAlpha(0xFFFFFFFF, alphaScale));
        s->RenderEx(px, py, 0.0f, sx, sy);
    }

    // The key's text as it stands; nothing for an empty key.
    void Text(const char* fontName, const std::string& key, DWORD rgb, float scale, float px, float py, int align,
              float boxW = 0.0f, float boxH = 0.0f) const {
        CBitmapFont* font = Prepared(fontName, key, rgb, scale);
        if (!font) return;
        if (boxW > 0.0f)
            font->RenderWrapped(px, py, boxW, boxH, align, Said(key));
        else
            font->Render(px, py, align, Said(key));
        font->scale = 1.0f;
    }

    CEngine* engine;
    float alphaScale;

private:
    // The font tinted and scaled for the key's text; null for an empty key
    // or a missing font.
    CBitmapFont* Prepared(const char* fontName, const std::string& key, DWORD rgb, float scale) const {
        if (key.empty()) return nullptr;
        CBitmapFont* font = GetFontRegistry()->GetFont(fontName);
        if (!font) return nullptr;
        font->SetColor(ScaleAlpha(0xFF000000 | rgb, alphaScale));
        font->scale = scale;
        return font;
    }
    const char* Said(const std::string& key) const {
        const char* said = LookupText(engine, key);
        return said ? said : key.c_str();
    }
};

}  // namespace

void CPanelTaskEntity::Render() {
    const SAbsTransform t = GetAbsoluteTransform();
    const float x = t.x;
    const float y = t.y;
    const PanelPainter paint(engine, t.alpha);
    paint.Sprite("TaskTextBg", x - 80, y - 79);
    paint.Sprite("WindowOptimal", x + 70, y + 100, 0.72f, 0.67f);
    paint.Sprite("WindowOptimal", x + 150, y - 145, 0.35f, 0.4f);
    paint.Text("Doriv_0", "TASK", kTitleInk, 1.3f, x - 79, y - 100, HGETEXT_CENTER);

    CTask* task = GetTaskManager()->currentTask;
    if (!task) return;
    paint.Text("Doriv_0", task->GetText(false), kWhiteInk, 0.7f, x - 170, y - 90, kCentredBoth, 470, 100);
    paint.Text("Zombi_1", "HINT_TASK", kWhiteInk, 1.5f, x + 70, y + 14, HGETEXT_CENTER);
    paint.Sprite("SeparatorTask", x - 60, y + 35);
    paint.Sprite("SeparatorTask", x + 200, y + 35, -1.0f, 1.0f);
    paint.Text("Doriv_0", task->GetHintText(false), kWhiteInk, 0.62f, x - 170, y + 50, HGETEXT_CENTER, 470, 200);
    if (task->sprite) {
        task->sprite->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha));
        task->sprite->RenderEx(x + 150, y - 150, 0.0f, task->scale, task->scale);
    }
    if (task->kindName != "build") return;
    auto* build = dynamic_cast<CBuildTask*>(task);
    if (!build) return;
    float wood = 0, stones = 0, skins = 0;
    int gems = 0;
    build->GetBuildMaterials(wood, stones, skins, gems);
    if (wood != 0 || stones != 0 || skins != 0 || gems != 0)
        paint.Text("Doriv_0", "MATERIAL_BUILD", kTaskMaterialsInk, 0.8f, x + 70, y + 155, kCentredBoth);
    // Wood, stones and skins 110 px apart under the label; the precious
    // stones one step left of the wood, a place no other count takes (at the
    // stones' place they hid its count), in open parchment: right of the
    // skins the corner flowers cover the count.
    if (wood >= 1) DrawMaterial("IndicatorBuildWood", x - 40, y + 200, static_cast<int>(wood));
    if (stones >= 1) DrawMaterial("IndicatorBuildStone", x + 70, y + 200, static_cast<int>(stones));
    if (skins >= 1) DrawMaterial("IndicatorBuildSkin", x + 180, y + 200, static_cast<int>(skins));
    if (gems >= 2) DrawMaterial("IndicatorBuildGems", x - 150, y + 200, gems);
}

void CPanelTaskEntity::DrawMaterial(const char* spriteName, float px, float py, int count) {
    const float a = GetAbsoluteAlpha();
    if (hgeSprite* s = LookupSprite(engine, spriteName)) {
        s->SetColor(ScaleAlpha(0xFFFFFFFF, a));
        s->Render(px, py);
    }
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!font) return;
    font->SetColor(ScaleAlpha(0xFF000000 | kWhiteInk, a));
    font->scale = kCountScale;
    font->Printf(px + 20, py - 10, HGETEXT_LEFT, "x%d", count);
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
