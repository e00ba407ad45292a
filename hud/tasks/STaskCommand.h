// One "cell" element of a task's start or victory list. An attribute the
// file leaves out keeps the fallback an unknown name would give, so a
// missing attribute acts like a misspelt one.
#pragma once

#include <string>

namespace OrbinFramework {

struct STaskCommand {
    std::string command;
    int cell = 500;      // ObjectType NONE
    int state = 100;     // HumanState NONE_STATE; read but unused
    int tools = 7;       // no ToolType
    int param = 0;
    int want_eat = 6;    // WANT_EAT_NONE
    int hint = 60;       // HINT_NONE
    float offset_x = 0.0f;
    float offset_y = 0.0f;
};

}  // namespace OrbinFramework
