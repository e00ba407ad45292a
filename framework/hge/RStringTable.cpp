/*
 * Creates an hgeStringTable from the file on the first Get and owns it until Free deletes it.
 */
#include "framework/hge/RStringTable.h"

#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeStringTable.h"

ResHandle RStringTable::Get(hgeResourceManager*) {
    if (!handle) {
        handle = reinterpret_cast<ResHandle>(new hgeStringTable(filename));
    }
    return handle;
}

void RStringTable::Free() {
    if (handle) {
        delete reinterpret_cast<hgeStringTable*>(handle);
    }
    handle = 0;
}

ResDesc* RStringTable::CloneDefaults() const {
    RStringTable* copy = new RStringTable(*this);
    // Starting at 0, the copy builds a table of its own.
    copy->handle = 0;
    return copy;
}
