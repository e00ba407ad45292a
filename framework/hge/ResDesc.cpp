/*
 * Stores names in fixed buffers: null becomes an empty name, and 127 characters at most are kept.
 */
#include "framework/hge/ResDesc.h"

#include <cstring>

void CopyResName(char* dest, const char* text) {
    std::strncpy(dest, text ? text : "", ResDesc::kNameSize - 1);
    // strncpy writes no terminator when the text fills the limit.
    dest[ResDesc::kNameSize - 1] = '\0';
}

ResDesc::ResDesc() : resgroup(0), handle(0) { name[0] = '\0'; }

void ResDesc::SetName(const char* text) { CopyResName(name, text); }
