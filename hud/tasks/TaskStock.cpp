/*
 * Translates a stock name from a task file into the matching SCargo field, with the counts cast to
 * float. Two names depend on the column: "grass" is known only to Collection and "skines" only to
 * GatherAll.
 */
#include "hud/tasks/TaskStock.h"

#include "app/SCargo.h"

namespace OrbinFramework {

bool ReadTaskStock(const SCargo& stock, const std::string& name, TaskStockColumn column, float& amount) {
    // A name refused by its column falls through to the last else: "grass" with GatherAll returns
    // false.
    const bool collection = column == TaskStockColumn::Collection;
    if (name == "banan") amount = stock.Banans;
    else if (name == "coco") amount = stock.Coco;
    else if (name == "fish") amount = stock.Fish;
    else if (name == "grass" && collection) amount = static_cast<float>(stock.Grass);
    else if (name == "woods") amount = static_cast<float>(stock.Wood);
    else if (name == "stones") amount = static_cast<float>(stock.Stones);
    else if (name == "skines" && !collection) amount = static_cast<float>(stock.Skines);
    else if (name == "bread") amount = stock.Bake;
    else if (name == "eggs") amount = stock.Eggs;
    else return false;
    return true;
}

}  // namespace OrbinFramework
