// The editor's yellow "ButtonWhite" buttons: the editor's "Create", the
// palette's entries and navigation and the list dialog's OK differ only in
// name, caption, place and hit size.
#pragma once

#include <string>

namespace OrbinFramework {

class CButtonListener;
class CEntity;
class CMyButtonEntity;

// Attached to the parent at (x, y), order 1, added to the entity manager.
CMyButtonEntity* MakeEditorButton(CEntity* parent, CButtonListener* listener, const std::string& buttonName,
                                  const std::string& captionKey, float x, float y, float hitWidth, float hitHeight);

}  // namespace OrbinFramework
