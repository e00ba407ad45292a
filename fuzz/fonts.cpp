// A font description read by both font readers: the engine's font and the
// game's bitmap font (through the registry, as the game loads its fonts),
// each then measuring and drawing a line; and the start-up check of it.
#include "FuzzSupport.h"

#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/hge/hgeFont.h"
#include "framework/hge/hgeFontReader.h"

namespace {

const char kLine[] = "Tarvelo 0123 \xc3\xa9\n second line";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::ProvidePictureNamedAfter(text, "Bitmap");
    const std::string path = fuzz::WriteInput("font.fnt", data, size);
    {
        hgeFont font(path.c_str());
        font.GetStringWidth(kLine);
        font.Render(10, 10, 0, kLine);
    }
    OrbinFramework::CFontRegistry* registry = OrbinFramework::GetFontRegistry();
    registry->LoadFont("fuzz", path);
    if (OrbinFramework::CBitmapFont* font = registry->GetFont("fuzz")) {
        font->GetStringWidth(kLine, true);
        font->Render(10, 10, 0, kLine);
        font->RenderWrapped(0, 0, 100, 50, 0, kLine);
    }
    registry->Clear();
    hgeFontReader::Check(fuzz::Engine(), path.c_str());
    return 0;
}
