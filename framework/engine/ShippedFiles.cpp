/*
 * Looks for the first file that cannot be read, trying the settings file by opening it and then
 * walking the resource scripts depth first. Each script is loaded, scanned for include names and
 * then followed into them; the first failing path travels back up through the recursion, and an
 * empty string means none was found.
 */
#include "framework/engine/ShippedFiles.h"

#include "framework/hge/RScriptParser.h"
#include "platform/hge/OpenGameFile.h"

#include <cstdio>
#include <set>
#include <vector>

namespace OrbinFramework {

namespace {

bool Readable(const std::string& path)
{
    FILE* f = OpenGameFile(path);
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

// Walks the includes the way the resource manager does; a script seen
// before is not read again, so an include loop ends.
std::string FindUnreadableScript(HGE* hge, const std::string& script, std::set<std::string>* seen)
{
    if (!seen->insert(script).second)
        return std::string();
    DWORD size = 0;
    void* data = hge->Resource_Load(script.c_str(), &size);
    if (!data)
        return script;
    const std::string text(static_cast<const char*>(data), size);
    // Freed before the recursion, so a deep chain of includes does not hold every loaded buffer at
    // once; the parser works on the copy.
    hge->Resource_Free(data);

    std::vector<std::string> includes;
    RScriptParser parser(script.c_str(), text.c_str());
    while (parser.get_token() != TTEND) {
        if (parser.tokentype() != TTRES_INCLUDE)
            continue;
        if (parser.get_token() == TTEND)
            break;
        includes.push_back(parser.tkn_string());
    }
    // If A includes B and C, and B includes D, the order is A, B, D, C.
    for (const std::string& include : includes) {
        std::string missing = FindUnreadableScript(hge, include, seen);
        if (!missing.empty())
            return missing;
    }
    return std::string();
}

}  // namespace

std::string FindUnreadableShippedFile(HGE* hge, const std::string& iniFile, const std::string& resourceScript)
{
    if (!iniFile.empty() && !Readable(iniFile))
        return iniFile;
    if (resourceScript.empty())
        return std::string();
    std::set<std::string> seen;
    return FindUnreadableScript(hge, resourceScript, &seen);
}

}  // namespace OrbinFramework
