// One task of the chain: its picture, four string-table keys, a goal (the
// kinds override Update) and the start and victory command lists. The task
// manager owns the current task; the island screen deletes it when it goes.
// Fields are public because the task windows and the panel read them.
#pragma once

#include "hud/tasks/STaskCommand.h"

#include <string>
#include <vector>

class TiXmlElement;
class hgeSprite;

namespace OrbinFramework {

class CEngine;
class CTerrainEntity;
struct SPlayerProfile;

class CTask {
public:
    // Takes the world of the game in progress (null without one), the
    // current player and the engine.
    CTask();
    virtual ~CTask();

    CTask(const CTask&) = delete;
    CTask& operator=(const CTask&) = delete;

    // Picture, texts and command lists of the root "task" element; always true.
    virtual bool Load(const TiXmlElement* root);
    // The goal test, every frame while the island runs.
    virtual void Update(float dt);
    // Asks for the victory window; done only once it opened, so a refused
    // request is repeated on the next update.
    bool Complete();

    const std::string& GetText(bool won) const { return won ? textWin : textTask; }
    const std::string& GetHintText(bool won) const { return won ? textWinHint : textTaskHint; }

    void RunStartCommands() { RunCommands(startCommands); }
    void RunVictoryCommands() { RunCommands(victoryCommands); }
    // Every "cell" element from the first on.
    static void ReadCommands(const TiXmlElement* first, std::vector<STaskCommand>& list);
    void RunCommands(const std::vector<STaskCommand>& list);

    // "build" in a build task, empty otherwise.
    std::string kindName;
    std::string textTask;
    std::string textWin;
    std::string textTaskHint;
    std::string textWinHint;
    // Owned; null without a picture.
    hgeSprite* sprite = nullptr;
    float scale = 1.0f;
    std::vector<STaskCommand> startCommands;
    std::vector<STaskCommand> victoryCommands;
    // Not owned.
    CTerrainEntity* world = nullptr;
    SPlayerProfile* player = nullptr;
    bool done = false;
    CEngine* engine = nullptr;

protected:
    // The children of "types": none when its first child node is not an
    // element (a leading comment ends the walk), else the sibling elements.
    static std::vector<const TiXmlElement*> TypeEntries(const TiXmlElement* root);

private:
    void LoadPicture(const TiXmlElement* spriteElement);
};

}  // namespace OrbinFramework
