/*
 * Builds the sound names of a member's voice package and hands out the dialogue and walking sounds
 * in turn, looking each track up by name when it is asked for.
 */
#include "tribe/SHumanMusic.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"

namespace OrbinFramework {

namespace {

CSoundTrack* FindSound(const std::string& name) {
    CEngine* engine = GetEngine();
    return engine && engine->audio ? engine->audio->GetSound(name) : nullptr;
}

// Returns the entry at the index and moves the index on, wrapping at the end: three names play 0,
// 1, 2, 0. The index advances even if the track is not found, so one missing sound does not block
// the rest.
CSoundTrack* NextOf(const std::vector<std::string>& names, int& index) {
    if (names.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(names.size())) index = 0;
    const std::string& name = names[index];
    ++index;
    CSoundTrack* track = FindSound(name);
    if (index >= static_cast<int>(names.size())) index = 0;
    return track;
}

}  // namespace

void SHumanMusic::Reset() {
    dialogNames.clear();
    dialogIndex = 0;
    inName.clear();
    goNames.clear();
    goIndex = 0;
    package = -1;
}

void SHumanMusic::SetPackage(bool man, int newPackage) {
    Reset();
    package = newPackage;
    // Packages outside 2 to 5 use the names of 1: a man with package 7 gets Man_1_dialog_1.
    const int digit = newPackage >= 2 && newPackage <= 5 ? newPackage : 1;
    const std::string stem = std::string(man ? "Man" : "Woman") + "_" + std::to_string(digit);
    for (int i = 1; i <= 3; ++i) dialogNames.push_back(stem + "_dialog_" + std::to_string(i));
    for (int i = 1; i <= 2; ++i) goNames.push_back(stem + "_go_" + std::to_string(i));
    inName = stem + "_in";
}

CSoundTrack* SHumanMusic::NextDialogSound() { return NextOf(dialogNames, dialogIndex); }

CSoundTrack* SHumanMusic::NextGoSound() { return NextOf(goNames, goIndex); }

CSoundTrack* SHumanMusic::GetInSound() const { return inName.empty() ? nullptr : FindSound(inName); }

}  // namespace OrbinFramework
