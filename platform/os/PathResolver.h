// Maps the game's Windows-style paths to files on disk: backslashes become
// slashes, relative paths are taken from the data root (the current folder
// unless set), and an existing file is found even when the case differs.
#pragma once

#include <cstdio>
#include <string>

class PathResolver {
public:
    // Path of an existing file or folder to read. When nothing matches, the
    // mapped path (separators and root applied) is returned unchanged.
    static std::string Resolve(const std::string& path);
    // Path of a file to be created: separators and root only, the name keeps
    // the case given.
    static std::string ResolveForWrite(const std::string& path);
    // Separators only: "a\\b" -> "a/b".
    static std::string MapSeparators(const std::string& path);
    // A log line with the paths in it as they are on this system: each
    // backslash right after a letter, digit, '.', '_' or '-' is a separator
    // (data\Map\a.xml -> data/Map/a.xml); one after a space or a quote stays.
    static std::string MapSeparatorsInText(const std::string& text);

    // A path that begins with this absolute folder (ending in '/': the
    // storage folder, worked out once as the real folder it is) keeps that
    // part as it stands, a backslash in it included; "" for none.
    static void SetNativeFolder(const std::string& folder);

    // Relative paths are taken from here; empty means the current folder.
    static void SetDataRoot(const std::string& folder);
    static const std::string& DataRoot();

    // Folder of the running executable, with a trailing '/'.
    static std::string ExeFolder();

    // The native path fopen's `mode` works on: Resolve for "r..." modes,
    // the existing file whatever its case for "a...", else ResolveForWrite.
    static std::string ResolveForMode(const std::string& path, const char* mode);
    // fopen through ResolveForMode.
    static FILE* Open(const std::string& path, const char* mode);
};
