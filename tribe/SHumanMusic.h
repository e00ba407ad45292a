// A tribe member's voice set: the package of its sex and the phrases said in
// turn. Only the package number is saved; the lists are rebuilt from it.
#pragma once

#include <string>
#include <vector>

namespace OrbinFramework {

class CSoundTrack;

struct SHumanMusic {
    SHumanMusic() = default;
    virtual ~SHumanMusic() = default;

    void Reset();
    // Packages 2..5 have their own phrases; any other number gets package
    // 1's phrases but is kept as given.
    void SetPackage(bool man, int newPackage);
    // The next phrase, in turn; the index advances even when the sound is
    // missing. None for an empty list.
    CSoundTrack* NextDialogSound();
    CSoundTrack* NextGoSound();
    CSoundTrack* GetInSound() const;

    std::vector<std::string> dialogNames;
    int dialogIndex = 0;
    std::string inName;
    std::vector<std::string> goNames;
    int goIndex = 0;
    int package = -1;
};

}  // namespace OrbinFramework
