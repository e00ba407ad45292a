/*
 * Splits paths by searching the text alone, without looking at the disk. The three getters share
 * LaterSeparator, so mixed separators work: in "a/b\c.txt" the backslash is the later one.
 */
#include "app/PathNames.h"

namespace OrbinFramework {

std::string::size_type LaterSeparator(const std::string& path)
{
    const auto slash = path.rfind('/');
    const auto backslash = path.rfind('\\');
    // npos is the largest value, so it would win the comparison below if it were not handled
    // first.
    if (slash == std::string::npos)
        return backslash;
    if (backslash == std::string::npos)
        return slash;
    return slash > backslash ? slash : backslash;
}

std::string GetPathExtension(const std::string& path)
{
    const auto dot = path.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    const auto sep = LaterSeparator(path);
    if (sep != std::string::npos && sep > dot)
        return std::string();
    return path.substr(dot + 1);
}

std::string GetPathBaseName(const std::string& path)
{
    const auto sep = LaterSeparator(path);
    std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
    const auto dot = name.rfind('.');
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".cfg" gives an empty name.
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

std::string GetPathFolder(const std::string& path)
{
    const auto sep = LaterSeparator(path);
    return sep == std::string::npos ? std::string() : path.substr(0, sep);
}

}  // namespace OrbinFramework
