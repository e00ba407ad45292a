// One number field of a player file (the profile store, a saved island)
// damaged wherever it stands, as a player's editor would leave it, and the
// texts no number reader can take.
#pragma once

#include <tinyxml.h>

#include <string>
#include <vector>

struct DamagedField {
    const char* element;
    const char* name;
    bool child;  // the text of a child element, else an attribute
};

// Sets the field to `text` in `root` and every element below it that holds
// it; the number of places changed.
inline int DamageField(TiXmlElement& root, const DamagedField& field, const std::string& text) {
    int changed = 0;
    if (root.ValueStr() == field.element) {
        if (!field.child) {
            if (root.Attribute(field.name)) {
                root.SetAttribute(field.name, text);
                ++changed;
            }
        } else if (TiXmlElement* c = root.FirstChildElement(field.name)) {
            c->Clear();
            c->LinkEndChild(new TiXmlText(text));
            ++changed;
        }
    }
    for (TiXmlElement* c = root.FirstChildElement(); c; c = c->NextSiblingElement()) changed += DamageField(*c, field, text);
    return changed;
}

// Not a number, an infinity, hex, a cut exponent, and numbers too small for
// a double, written short and long.
inline const std::vector<std::string>& UnreadableNumberTexts() {
    static const std::vector<std::string> texts = {"NaN", "0x10", "5e", "-inf", "1e-400",
                                                   "0." + std::string(400, '0') + "1"};
    return texts;
}
