// The member window: everything about one tribe member (portrait, name with
// renaming, age, marks, needs, the five skills with training, experience,
// a turning figure, family cards) and arrows that browse the tribe. Modal:
// pushed when built; its OK closes it and selects the member, leaving the
// view where it is. It keeps the member's id and looks the member up whenever it uses
// it. The island screen sets the layer and adds it; the controls are its
// children, owned by the entity manager.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/hge/hgeVector.h"

#include <string>
#include <vector>

class hgeSprite;

namespace OrbinFramework {

class CBodyRotatedEntity;
class CButtonRenameEntity;
class CHumanEntity;
class CInfoFamilyEntity;
class CMyButtonEntity;
class CSpriteEntity;
class CSymbolEntity;
class CWindowEntity;
struct SPlayerProfile;

class CInfoMainHumanScreen : public CScreenEntity, public CButtonListener, public CQuestionListener {
public:
    explicit CInfoMainHumanScreen(int humanId);
    // Purges the window's two resource groups.
    ~CInfoMainHumanScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;
    // The rename dialog's answer.
    void OnTextAnswer(const std::string& dialogName, const std::string& newName) override;

    void Rebuild();
    void GetAgeText(std::string& out) const;
    void UpdateProfessionButtons();
    // The current world's member of the window's id, or null.
    CHumanEntity* FindMember() const;

    static constexpr int kGroupWindow = 310;
    static constexpr int kGroupBones = 211;
    static constexpr int kSkills = 5;
    static const char* const kSkillNames[kSkills];

    CWindowEntity* window = nullptr;
    CMyButtonEntity* okButton = nullptr;
    CButtonRenameEntity* renameButton = nullptr;
    // Its caption is the only record of the figure playing ("STOP") or not.
    CMyButtonEntity* animButton = nullptr;
    CMyButtonEntity* rightButton = nullptr;
    CMyButtonEntity* leftButton = nullptr;
    int humanId;
    // Taken at construction; not owned.
    SPlayerProfile* player = nullptr;
    CMyButtonEntity* professionButtons[kSkills] = {};
    CSymbolEntity* portrait = nullptr;
    std::vector<CInfoFamilyEntity*> cards;
    CBodyRotatedEntity* figure = nullptr;
    hgeSprite* emptyBone = nullptr;
    hgeSprite* fullBone = nullptr;

private:
    CMyButtonEntity* CreateCornerButton(const std::string& buttonName, const hgeVector& position, float hitW,
                                        float hitH, float sx, float sy);
    void AddIcon(const char* textureName, const hgeVector& position);
    void AddToManager(CEntity* e);
    void ShowHints();
    void Train(int skill);
    void Browse(int step);
    void CloseAndSelect();
    void RenderLevelBones(float x, float y, int level, float alpha) const;
};

}  // namespace OrbinFramework
