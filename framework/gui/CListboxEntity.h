// A list box of text rows in a resource-manager font; a click selects the
// row under the cursor and tells the listener, which reads the selection.
#pragma once

#include "framework/gui/CGUIEntity.h"
#include "framework/gui/SListboxItem.h"
#include "platform/hge/hge.h"

#include <memory>
#include <string>
#include <vector>

class hgeSprite;

namespace OrbinFramework {

class CListboxListener;

class CListboxEntity : public CGUIEntity {
public:
    CListboxEntity(const std::string& entityName, CListboxListener* listboxListener);
    ~CListboxEntity() override;

    void Render() override;
    void OnLeftButton(bool down) override;

    // An empty text is ignored.
    void AddItem(const std::string& text, int id);
    // Out-of-range indices are ignored; removing the selected row clears
    // the selection, other removals leave the index as it is.
    void RemoveItem(int index);
    // -1 when absent (also for an empty text).
    int FindItem(const std::string& text) const;
    int FindItemById(int id) const;
    // Null outside the list.
    SListboxItem* GetItem(int index) const;
    // Null while no row is selected.
    SListboxItem* GetSelectedItem() const { return GetItem(selected); }
    void SetSelectionColor(DWORD colour) { selectionColour = colour; }
    void SetFontName(const std::string& name) { fontName = name; }

    CListboxListener* listener;
    std::vector<std::unique_ptr<SListboxItem>> items;
    float rowHeight;
    // -1 = none; owners read and write it directly.
    int selected = -1;
    int firstVisible = 0;
    hgeSprite* selectionBar;
    std::string fontName = "Main";
    DWORD selectionColour = 0x64646464;
};

}  // namespace OrbinFramework
