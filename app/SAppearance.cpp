/*
 * Keeps a figure's look in step with the dress catalogues and the saved file. The Next and
 * Previous methods for body colour, dress and hair pick the men's or women's list by sex and hand
 * it to StepColour or StepItem, which find the current entry by comparison, as no index is stored.
 * Faces have no list and are plain numbers below FaceCount(). WriteXml and ReadXml carry the same
 * fields through one "Interface" element.
 */
#include "app/SAppearance.h"

#include "app/CGameData.h"
#include "app/PlayerFileNumbers.h"
#include "app/XmlChildText.h"
#include "framework/hge/Conversions.h"

#include <climits>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace OrbinFramework {

namespace {

// Moves item to its neighbour in the list (wrapping); no match, no change.
void StepItem(SDressItem& item, const std::vector<SDressItem*>& list, bool forward) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]->Matches(item)) continue;
        size_t n = list.size();
        // Adding n before taking 1 keeps the unsigned index from wrapping below zero: with n = 5
        // and i = 0, stepping back gives (0 + 5 - 1) % 5 = 4.
        const SDressItem& next = *list[forward ? (i + 1) % n : (i + n - 1) % n];
        item.type = next.type;
        item.colour = next.colour;
        item.correct = next.correct;
        return;
    }
}

void StepColour(uint32_t& colour, const std::vector<uint32_t>& list, bool forward) {
    // If a colour is listed twice, its first entry sets the position. An empty list skips the
    // loop, so the modulo never divides by zero.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] != colour) continue;
        size_t n = list.size();
        colour = list[forward ? (i + 1) % n : (i + n - 1) % n];
        return;
    }
}

}  // namespace

SAppearance::SAppearance(bool sex_, uint32_t colorBody, const SDressItem& dress_,
                         const SDressItem& hair_, int face_)
    : sex(sex_), ColorBody(colorBody), dress(dress_), hair(hair_), face(face_) {}

void SAppearance::CopyFrom(const SAppearance& other) { *this = other; }

void SAppearance::WriteXml(TiXmlElement* parent) const {
    TiXmlElement* e = new TiXmlElement("Interface");
    // The parent owns the element from here on and deletes it with itself, so it must not be freed
    // here.
    parent->LinkEndChild(e);
    AppendTextChild(e, "sex", BoolToString(sex));
    AppendTextChild(e, "ColorBody", IntToHexString(ColorBody));
    AppendTextChild(e, "DressType", IntToString(dress.type));
    AppendTextChild(e, "DressColor", IntToHexString(dress.colour));
    if (!dress.correct.empty()) AppendTextChild(e, "DressCorrect", dress.correct);
    AppendTextChild(e, "HairType", IntToString(hair.type));
    AppendTextChild(e, "HairColor", IntToHexString(hair.colour));
    if (!hair.correct.empty()) AppendTextChild(e, "HairCorrect", hair.correct);
    AppendTextChild(e, "face", IntToString(face));
}

void SAppearance::ReadXml(const TiXmlElement* parent) {
    if (!parent) return;
    const TiXmlElement* e = parent->FirstChildElement("Interface");
    if (!e) return;
    std::string t;
    // Read before the face, whose upper bound comes from FaceCount(): a saved face 9 stays 9 for a
    // woman but becomes 6 for a man.
    if (ReadChildText(e, "sex", t)) sex = StringToBool(t);
    ReadChildColour(e, "ColorBody", ColorBody);
    // Item types are the dress data's own numbers: any int.
    ReadChildAmount(e, "DressType", INT_MIN, INT_MAX, dress.type);
    ReadChildColour(e, "DressColor", dress.colour);
    if (ReadChildText(e, "DressCorrect", t)) dress.correct = t;
    ReadChildAmount(e, "HairType", INT_MIN, INT_MAX, hair.type);
    ReadChildColour(e, "HairColor", hair.colour);
    if (ReadChildText(e, "HairCorrect", t)) hair.correct = t;
    ReadChildAmount(e, "face", 0, FaceCount() - 1, face);
}

void SAppearance::NextBodyColour() {
    CGameData* data = GetGameData();
    StepColour(ColorBody, sex ? data->menBodyColours : data->womenBodyColours, true);
}

void SAppearance::PreviousBodyColour() {
    CGameData* data = GetGameData();
    StepColour(ColorBody, sex ? data->menBodyColours : data->womenBodyColours, false);
}

void SAppearance::NextDress() {
    CGameData* data = GetGameData();
    StepItem(dress, sex ? data->menDress : data->womenDress, true);
}

void SAppearance::PreviousDress() {
    CGameData* data = GetGameData();
    StepItem(dress, sex ? data->menDress : data->womenDress, false);
}

void SAppearance::NextHair() {
    CGameData* data = GetGameData();
    StepItem(hair, sex ? data->menHair : data->womenHair, true);
}

void SAppearance::PreviousHair() {
    CGameData* data = GetGameData();
    StepItem(hair, sex ? data->menHair : data->womenHair, false);
}

void SAppearance::NextFace() { face = face + 1 < FaceCount() ? face + 1 : 0; }

// From face 0 a man wraps to 6 and a woman to 11; NextFace goes the other way round.
void SAppearance::PreviousFace() { face = face - 1 >= 0 ? face - 1 : FaceCount() - 1; }

}  // namespace OrbinFramework
