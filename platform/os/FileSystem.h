// File operations the game needs, on Windows-style or native paths (every
// path goes through PathResolver).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class FileSystem {
public:
    // Exists and is not a folder.
    static bool FileExists(const std::string& path);
    static bool FolderExists(const std::string& path);
    // One level; a folder that exists already is fine.
    static bool CreateFolder(const std::string& path);
    // Every missing level of the path.
    static bool CreateFolders(const std::string& path);
    // Fails when the destination exists; a failed copy leaves no partial file.
    static bool CopyFileNoOverwrite(const std::string& from, const std::string& to);
    static bool DeleteFile(const std::string& path);
    // Replaces an existing destination.
    static bool RenameFile(const std::string& from, const std::string& to);
    // Renames a native path to the first free name of path + suffix,
    // path + suffix + ".1", ".2", ... without ever replacing one; the new
    // name, or "" with the errno value in `error`.
    static std::string MoveAside(const std::string& path, const std::string& suffix, int* error);
    // The same naming with another way of putting the file there: `place`
    // returns 0 or an errno value, EEXIST when the name is taken.
    using AsidePlacer = std::function<int(const std::string& from, const std::string& to)>;
    static std::string PlaceAside(const std::string& path, const std::string& suffix, const AsidePlacer& place,
                                  int* error);
    // Tests: every placing aside fails with this errno value (0: the real
    // calls), as in a folder that takes no new name.
    static void SetAsideErrorForTests(int error);
    // Names of the files (not folders) in `folder` matching a wildcard
    // pattern with * and ?, compared without regard to case; sorted.
    static std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern);

    // Primitives of a folder's write test: a handle is -1 on failure.
    static int CreateAlways(const std::string& path);
    // Size in bytes, -1 on failure.
    static long long FileSize(int handle);
    // Bytes written, -1 on failure.
    static long long WriteBytes(int handle, const void* data, size_t size);
    static void CloseFile(int handle);
};
