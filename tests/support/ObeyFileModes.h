// Makes this process obey file modes as a user who is not root does, root
// included: the capabilities that let root open any file (and search any
// folder) whatever its mode leave the effective set. Meant for a forked
// child, since the test process keeps its own; a user who is not root has
// none of them and is unchanged. CI runs the tests as root, where a file at
// mode 0000 would otherwise open all the same.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

inline bool ObeyFileModes()
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        data[cap / 32].effective &= ~(1u << (cap % 32));
    return ::syscall(SYS_capset, &header, data) == 0;
}
