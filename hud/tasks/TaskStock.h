// The stock names of the task files and which kind may read which.
#pragma once

#include <string>

namespace OrbinFramework {

struct SCargo;

enum class TaskStockColumn { Collection, GatherAll };

// A stock a task counts towards its goal amount, as the Task window says it.
struct STaskGoal {
    // The string-table key of the stock's word ("skins"); may be missing.
    std::string wordKey;
    float stock = 0.0f;
    float goal = 0.0f;
};

// The key of the word the Task window names a stock by.
std::string TaskStockWordKey(const std::string& name);

// The amount the name stands for in the stock, as a float; false (amount
// untouched) for a name outside the kind's column.
bool ReadTaskStock(const SCargo& stock, const std::string& name, TaskStockColumn column, float& amount);

}  // namespace OrbinFramework
