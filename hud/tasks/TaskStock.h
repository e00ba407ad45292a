// The stock names of the task files and which kind may read which.
#pragma once

#include <string>

namespace OrbinFramework {

struct SCargo;

enum class TaskStockColumn { Collection, GatherAll };

// The amount the name stands for in the stock, as a float; false (amount
// untouched) for a name outside the kind's column.
bool ReadTaskStock(const SCargo& stock, const std::string& name, TaskStockColumn column, float& amount);

}  // namespace OrbinFramework
