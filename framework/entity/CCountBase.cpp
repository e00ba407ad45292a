/*
 * Counts instances in one static number, raised by both constructors and lowered by the
 * destructor; assignment leaves it alone.
 */
#include "framework/entity/CCountBase.h"

namespace OrbinFramework {

int CCountBase::s_liveCount = 0;

CCountBase::CCountBase() { ++s_liveCount; }

CCountBase::CCountBase(const CCountBase&) { ++s_liveCount; }

CCountBase::~CCountBase() { --s_liveCount; }

int CCountBase::GetLiveCount() { return s_liveCount; }

}  // namespace OrbinFramework
