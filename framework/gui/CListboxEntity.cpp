/*
 * Keeps rows of text with ids and draws those that fit the hit rectangle, starting at
 * firstVisible. A click turns the cursor height into a row index, stores it in selected and then
 * calls the listener, which can therefore read the new row at once. Drawing and clicking share
 * rowHeight and firstVisible, so both must use the same values for the row seen to be the row
 * picked.
 */
#include "framework/gui/CListboxEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CListboxListener.h"
#include "framework/hge/hgeFont.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

CListboxEntity::CListboxEntity(const std::string& entityName, CListboxListener* listboxListener)
    : listener(listboxListener) {
    name = entityName;
    hgeFont* mainFont = LookupFont(engine, "Main");
    // A Main font 30 high gives 30 / 2 + 15 = 30. Without the font the result is 15, which keeps
    // the divisions by rowHeight valid.
    rowHeight = (mainFont ? mainFont->GetHeight() : 0.0f) / 2 + 15;
    selectionBar = new hgeSprite(0, 0, 0, 1, 1);
    selectionBar->SetColor(selectionColour);
}

CListboxEntity::~CListboxEntity() { delete selectionBar; }

void CListboxEntity::AddItem(const std::string& text, int id) {
    if (text.empty()) return;
    auto item = std::make_unique<SListboxItem>();
    item->id = id;
    item->text = text;
    items.push_back(std::move(item));
}

void CListboxEntity::RemoveItem(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    items.erase(items.begin() + index);
    if (index == selected) selected = -1;
}

int CListboxEntity::FindItem(const std::string& text) const {
    if (text.empty()) return -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->text == text) return static_cast<int>(i);
    return -1;
}

SListboxItem* CListboxEntity::GetItem(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
    return items[static_cast<size_t>(index)].get();
}

int CListboxEntity::FindItemById(int id) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->id == id) return static_cast<int>(i);
    return -1;
}

void CListboxEntity::OnLeftButton(bool down) {
    if (!engine) return;
    // A cursor 70 below the top, with rows of 30 and firstVisible 2, gives 2.33 + 2 = 4.33, so row
    // 4. Below the last row the old selection stays.
    const float v = (engine->mouseY - hitRect.y1) / rowHeight + static_cast<float>(firstVisible);
    if (v >= 0.0f && v < static_cast<float>(items.size())) selected = static_cast<int>(v);
    // Listeners read the selection from the list box; the text says nothing.
    if (down) listener->OnListboxClick(name, "11111");
}

void CListboxEntity::Render() {
    if (items.empty()) return;
    hgeFont* font = LookupFont(engine, fontName);
    const SAbsTransform t = GetAbsoluteTransform();
    const float h = hitRect.y2 - hitRect.y1;
    const float w = hitRect.x2 - hitRect.x1;
    if (font) font->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha));
    const int count = static_cast<int>(items.size());
    // With h = 100 and rows of 30 the quotient is 3.33, so three rows are drawn and the partial
    // fourth is left out.
    for (int i = firstVisible; i < count && h / rowHeight > static_cast<float>(i - firstVisible) + 1; ++i) {
        const float r = static_cast<float>(i - firstVisible);
        // Rows start from the entity's centre while clicks start from hitRect.y1; the two agree as
        // long as the rectangle is centred on the entity.
        const float top = t.y - h / 2 + r * rowHeight;
        if (i == selected) {
            selectionBar->SetColor(ScaleAlpha(selectionColour, t.alpha));
            selectionBar->RenderStretch(t.x - w / 2, top, t.x + w / 2, top + rowHeight);
        }
        if (font) font->Render(t.x, top - 4, HGETEXT_CENTER, items[i]->text.c_str());
    }
    if (font) font->SetColor(0xFFFFFFFF);
}

}  // namespace OrbinFramework
