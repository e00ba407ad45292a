// The window of a new task: the task panel on a decorated background with
// swaying twigs and corner flowers, and "OK" (Enter). Closing it starts the
// task: its destruction runs the start commands. Keeps resource group 109
// loaded while it lives. Pushed on the screen stack; owned by the entity
// manager.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CMyButtonEntity;
class CTwigEntity;

class CNewTaskScreen : public CScreenEntity, public CButtonListener {
public:
    // The island screen then places it at (400, 300), layer 35, and adds it.
    CNewTaskScreen();
    ~CNewTaskScreen() override;

    // Asks for the two tutorial hints once fully shown.
    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    // Dies at once, without fading.
    virtual void CloseImmediately();

    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    // Children, owned by the entity manager; the list only points at them.
    CMyButtonEntity* okButton = nullptr;
    std::vector<CTwigEntity*> twigs;

    // Live windows; while not 0 no goal is tested and no task window opens.
    static int OpenCount;

private:
    void AddTwig(float hscale, float vscale, float order, float startAngle, float px, float py);
    void AddCornerPicture(const char* spriteName, float cornerX, float cornerY);
    void AddToManager(CEntity* e);
};

}  // namespace OrbinFramework
