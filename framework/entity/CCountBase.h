#pragma once

namespace OrbinFramework {

// Root base of every entity. Counts the live instances so that shutdown can
// report how many entities leaked.
class CCountBase {
public:
    CCountBase();
    CCountBase(const CCountBase&);
    CCountBase& operator=(const CCountBase&) = default;
    virtual ~CCountBase();

    // Number of instances constructed and not yet destroyed.
    static int GetLiveCount();

private:
    static int s_liveCount;
};

}  // namespace OrbinFramework
