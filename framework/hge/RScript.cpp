/*
 * Gives scripts a record with nothing to create or free.
 */
#include "framework/hge/RScript.h"

ResHandle RScript::Get(hgeResourceManager*) { return 0; }

void RScript::Free() {}

ResDesc* RScript::CloneDefaults() const {
    RScript* copy = new RScript(*this);
    copy->handle = 0;
    return copy;
}
