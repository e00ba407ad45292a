// The "win" and "save" flags of the first profile that has both, as the
// profile store file on disk holds them; {"?", "?"} when there is none.
#pragma once

#include <tinyxml.h>

#include <string>
#include <utility>

inline std::pair<std::string, std::string> StoredWinAndSave(const std::string& storePath) {
    TiXmlDocument doc;
    if (!doc.LoadFile(storePath.c_str()) || !doc.RootElement()) return {"?", "?"};
    TiXmlElement* users = doc.RootElement()->FirstChildElement("AllUsers");
    for (TiXmlElement* p = users ? users->FirstChildElement("player") : nullptr; p; p = p->NextSiblingElement()) {
        TiXmlElement* win = p->FirstChildElement("win");
        TiXmlElement* save = p->FirstChildElement("save");
        if (win && save && win->GetText() && save->GetText()) return {win->GetText(), save->GetText()};
    }
    return {"?", "?"};
}
