/*
 * Helpers for one object type's record. A texture rectangle of four zeros marks the whole texture,
 * and the footprint is a grid of characters that starts out empty and is searched row by row.
 */
#include "app/SObjectDescription.h"

#include "app/CGameData.h"

namespace OrbinFramework {

SObjectDescription::SObjectDescription() {
    textureRect.x1 = textureRect.y1 = textureRect.x2 = textureRect.y2 = 0.0f;
}

void SObjectDescription::CopyFrom(const SObjectDescription& other) { *this = other; }

void SObjectDescription::SetFootprintSize(unsigned rows, unsigned rowLength) {
    fieldRows = rows;
    fieldRowLength = rowLength;
    field.assign(rows, std::string(rowLength, '-'));
}

void SObjectDescription::SetTypeByName(const std::string& name) {
    type = GetGameData()->GetObjectTypeId(name);
}

bool SObjectDescription::HasTextureRect() const {
    return textureRect.x1 != 0.0f || textureRect.y1 != 0.0f || textureRect.x2 != 0.0f ||
           textureRect.y2 != 0.0f;
}

// Each row is searched from its left: rows "--" and "-X" give a = 1, b = 1. A result of (0, 0)
// alone does not tell an 'X' in the first cell from no 'X'.
void SObjectDescription::FindFirstFootprintCell(float& a, float& b) const {
    for (size_t i = 0; i < field.size(); ++i) {
        std::string::size_type j = field[i].find('X');
        if (j != std::string::npos) {
            a = static_cast<float>(i);
            b = static_cast<float>(j);
            return;
        }
    }
    a = 0.0f;
    b = 0.0f;
}

}  // namespace OrbinFramework
