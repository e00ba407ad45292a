// The member's life: growing up with its two hints, pairing and the hearts
// of a marriage, and the course of a death with the angel and the notice.
#include "tribe/CHumanEntity.h"

#include "app/FamilyRole.h"
#include "app/HintId.h"
#include "app/HumanState.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeAnimation.h"
#include "hud/CDeadHumanScreen.h"
#include "hud/story/CHintGlobalScreen.h"
#include "tribe/CAngelEntity.h"
#include "tribe/CLoveEntity.h"
#include "tribe/body/CPartBodyEntity.h"
#include "world/CTerrainEntity.h"
#include "world/SCommand.h"

#include <algorithm>
#include <memory>

namespace OrbinFramework {

namespace {

constexpr float kShamanIllAge = 43.0f;
constexpr float kLifeFadeSeconds = 5.0f;
constexpr float kAngelLift = 40.0f;
constexpr float kNoticeLayer = 35.0f;
constexpr int kFewMembers = 10;

}  // namespace

// Runs on every needs step. The shaman does not die of age: past 43 it is marked ill, its counter
// overwritten with 1 or 0 on each call. Birthdays are found by comparing the old and the new age,
// so a limit acts only in the call that crosses it.
void CHumanEntity::SetAge(float years) {
    const float old = age;
    if (IsShaman()) {
        SetIll(old > kShamanIllAge);
    } else if (endYear < years) {
        // StartDying may refuse, for example while another member is dying. The age is held at
        // endYear, so with 43 the next step comes to a little over 43 again and repeats the
        // attempt.
        StartDying();
        age = endYear;
        return;
    }
    CTerrainEntity* world = GetWorld();
    // At exactly 10 the member is still a child: 10.0 to 10.001 sets the flag, 10.001 to 10.002
    // does not. A jump from 9 to 17 sets both flags.
    const bool grewUp = old <= kChildAge && years > kChildAge;
    const bool cameOfAge = old <= kAdultAge && years > kAdultAge;
    if (grewUp && world) {
        if (world->ShowFastHint(HINT_FAST_KINDER_GROWTH, "TEXT_HINT_FAST_KINDER_GROWTH", hgeVector(0, -55), true,
                                cell * 20.0f, hgeVector(10, -60)))
            ClearCommands();
    }
    if (cameOfAge) {
        // Relatives hold their own links to this member, so clearing one side alone would leave
        // its id in the other lists.
        if (world)
            for (CHumanEntity* h : world->humans) h->RemoveMember(id);
        StructFamily::Clear();
        CHintGlobalScreen* panel =
            world ? world->ShowFastHint(HINT_FAST_YOUTH_GROWTH, "TEXT_HINT_FAST_YOUTH_GROWTH", hgeVector(0, -55), true,
                                        cell * 20.0f, hgeVector(10, -60))
                  : nullptr;
        if (panel) {
            ClearCommands();
            panel->humanId = id;
        }
    }
    age = years;
    if (grewUp || cameOfAge) RebuildBody();
}

// One child link rules the pair out, whoever the other parent is. It may stand after the spouse
// link, so a match is only returned at the end of the list.
bool CHumanEntity::IsSpouseWithoutChild(const CHumanEntity& other) const {
    bool spouse = false;
    for (const SFamilyMember& link : members) {
        if (link.role == KINDER) return false;
        if (link.id == other.id && (link.role == HUSBAND || link.role == WIFE)) spouse = true;
    }
    return spouse;
}

void CHumanEntity::Marry(CHumanEntity* other, bool withLoveEffect) {
    if (!other) return;
    AddMember(SFamilyMember(other->IsMan() ? HUSBAND : WIFE, other->id));
    other->AddMember(SFamilyMember(IsMan() ? HUSBAND : WIFE, id));
    if (!withLoveEffect) return;
    // Half the way to the other, used to shift this member's hearts: at x 100 and 160 they move by
    // 30.
    const float dx = (other->x - x) / 2.0f;
    const float dy = (other->y - y) / 2.0f;
    // The partner gets its own order and an effect with alpha 0, so only one is seen. Its love
    // pointer still holds back CheckNeeds.
    other->StartInLove(0.0f, this);
    other->PlaySound("Kiss");
    StartInLove(1.0f, other);
    PlaySound("Kiss");
    if (love && other->love) {
        // One visible effect over the middle of the couple.
        love->x += dx;
        love->y = love->y + dy - 50.0f;
        love->OnPositionChanged();
    }
}

SCommand* CHumanEntity::StartInLove(float opacity, CHumanEntity* partner) {
    if (love) love->Kill();
    love = new CLoveEntity;
    love->AttachTo(this);
    love->AddBurst(0.0f, true);
    love->AddBurst(2.0f, false);
    love->AddBurst(4.0f, true);
    love->AddBurst(6.0f, false);
    love->SetOrder((body ? body->order : 0.0f) + 0.001f);
    love->SetAlpha(std::min(std::max(opacity, 0.0f), 1.0f));
    AddToManager(engine, love);
    auto order = std::make_unique<SCommand>(0, IN_LOVE_STATE, cell);
    SCommand* queued = order.get();
    // A refused order gives null, but the hearts stay attached.
    if (!GiveCommand(order)) return nullptr;
    queued->partner = partner;
    return queued;
}

void CHumanEntity::StartDying() {
    CTerrainEntity* world = GetWorld();
    if (IsDying() || GetNeedCommand() != NONE_STATE) return;
    if (world)
        for (const CHumanEntity* h : world->humans)
            if (h != this && h->IsDying()) return;
    SetSelected(false);

    // From here IsDying is true, which blocks a second start and, through the scan above, the
    // death of other members in this world.
    deathFade = new CAnimationEffector;
    deathFade->AttachTo(this);
    deathFade->playMode = CAnimationEffector::PLAY_ONCE;
    deathFade->AddKey(CAnimationEffector::TRACK_ALPHA, 0.0f, 1.0f);
    deathFade->AddKey(CAnimationEffector::TRACK_ALPHA, kLifeFadeSeconds, 0.0f);
    deathFade->Start();
    AddToManager(engine, deathFade);

    if (world) {
        auto* angel = new CAngelEntity;
        angel->AttachTo(world);
        angel->SetAbsolutePosition(GetAbsoluteX(), GetAbsoluteY() - kAngelLift);
        angel->SetLayer(layer + 0.1f);
        angel->StartRise();
        AddToManager(engine, angel);
        world->PlayObjectSound(engine && engine->audio ? engine->audio->GetSound("Death") : nullptr, this);
        world->CenterViewOn(cell * CTerrainEntity::kCellSize);
    }
    SetAnimation(DEATH, HGEANIM_LOOP);
    // Partners are named in the queued orders, so they are released while the queue still holds
    // them.
    ReleasePartners();
    ClearCommands();
    path.count = 0;
    if (world) {
        // The cell is freed at once, while the body goes on fading for 5 seconds; a mark other
        // than HUMAN is left alone.
        const int i = static_cast<int>(cell.x);
        const int j = static_cast<int>(cell.y);
        if (world->IsCellInGrid(i, j) && world->cells.At(i, j).type == HUMAN) world->cells.At(i, j).type = NONE;
    }
    auto* notice = new CDeadHumanScreen;
    notice->SetLayer(kNoticeLayer);
    AddToManager(engine, notice);
}

void CHumanEntity::UpdateDeathEnd() {
    if (!deathFade) return;
    // A duration of 0 counts as finished, which avoids a division by zero. The test below is
    // exact: 4.9 of 5 seconds gives 0.98 and waits.
    const float progress = deathFade->duration == 0.0f ? 1.0f : deathFade->time / deathFade->duration;
    if (progress != 1.0f || !deathFade->IsPaused()) return;
    CTerrainEntity* world = GetWorld();
    if (!world) return;
    world->RemoveSoundGroup(engine && engine->audio ? engine->audio->GetSound("Death") : nullptr);
    // Kills this member: nothing below may touch it.
    world->RemoveHuman(id);
    // Counted after the removal: a tribe going from 10 to 9 gets a new family, one going from 11
    // to 10 does not.
    if (world->humans.size() < static_cast<size_t>(kFewMembers)) world->CreateFamily();
}

}  // namespace OrbinFramework
