// Base of most screens and dialogs: fades itself in and out at 2 alpha per
// second and, when closed, kills itself once faded out.
#pragma once

#include "framework/entity/CEntity.h"

#include <string>

namespace OrbinFramework {

class CScreenEntity : public CEntity {
public:
    CScreenEntity();
    explicit CScreenEntity(const std::string& entityName);

    // The fade only; subclasses that override it call it to keep fading.
    void Update(float dt) override;

    virtual void FadeOut();
    // Visible again at once, at the current alpha.
    virtual void FadeIn();
    // Fades out, then dies. Leaves the screen stack alone: a pushed screen
    // removes itself from it.
    virtual void Close();

    bool fadingOut = false;
    bool fadingIn = false;
    bool closeWhenFaded = false;
};

}  // namespace OrbinFramework
