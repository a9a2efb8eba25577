/*
 * Reads game assets through PhysFS from one mounted zip or folder. Open starts PhysFS on first use
 * and mounts the path; the lookups then bring the caller's path into PhysFS form, ask what it
 * names, and read or list it. g_mounted ties them together: it is both the open flag and the name
 * needed to unmount, and the public lookups give empty or absent results while it is empty.
 */
#include "platform/Archive.h"

#include <physfs.h>

#include <algorithm>

#include "platform/Log.h"

namespace Archive {
namespace {
std::string g_mounted;  // the mounted path, empty when closed

// Only meaningful right after a failed call: PhysFS keeps stale codes after successes.
std::string LastError() {
    const PHYSFS_ErrorCode code = PHYSFS_getLastErrorCode();
    // Some failures (a zip cut short) leave no code: "no error" would mislead.
    if (code == PHYSFS_ERR_OK) return "not a readable archive (damaged or cut short?)";
    const char* text = PHYSFS_getErrorByCode(code);
    return text ? text : "unknown error";
}

bool EnsureInit() {
    // PHYSFS_init fails when run twice, and Close only unmounts, so a second Open finds PhysFS
    // still running here.
    if (PHYSFS_isInit()) return true;
#ifdef __EMSCRIPTEN__
    // The browser has no /proc/self/exe to find a base folder by: the page's root is one.
    if (PHYSFS_init("/verdant")) return true;
#else
    if (PHYSFS_init(nullptr)) return true;
#endif
    Log::Error("archive: cannot start the file system: " + LastError());
    return false;
}

// PhysFS wants "a/b", without leading or trailing separators; "" is the root.
std::string Normalize(const std::string& path) {
    size_t begin = path.find_first_not_of('/');
    if (begin == std::string::npos) return "";
    // Cannot fail, as a non-slash character was just found. "/data/a.json/" gives begin 1 and end
    // 11, so "data/a.json"; doubled slashes inside the path stay.
    size_t end = path.find_last_not_of('/');
    return path.substr(begin, end - begin + 1);
}

bool IsFile(const std::string& path) {
    PHYSFS_Stat stat;
    if (!PHYSFS_stat(path.c_str(), &stat)) return false;
    return stat.filetype != PHYSFS_FILETYPE_DIRECTORY;
}

bool IsDirectory(const std::string& path) {
    PHYSFS_Stat stat;
    if (!PHYSFS_stat(path.c_str(), &stat)) return false;
    return stat.filetype == PHYSFS_FILETYPE_DIRECTORY;
}

// Appends in PhysFS's order, so callers sort afterwards. A recursive walk yields full paths and a
// flat one bare names; an unreadable directory adds nothing.
void Collect(const std::string& dir, bool recursive, std::vector<std::string>& out) {
    char** names = PHYSFS_enumerateFiles(dir.c_str());
    if (!names) return;
    for (char** name = names; *name; ++name) {
        // At the root no slash is put in front: "" and "data" give "data", not "/data".
        std::string full = dir.empty() ? std::string(*name) : dir + "/" + *name;
        if (IsDirectory(full)) {
            if (recursive) Collect(full, true, out);
        } else {
            out.push_back(recursive ? full : std::string(*name));
        }
    }
    PHYSFS_freeList(names);
}
}  // namespace

bool Open(const std::string& path) {
    // The old mount goes first, so a failed Open leaves nothing open.
    Close();
    if (!EnsureInit()) return false;
    if (path.empty() || !PHYSFS_mount(path.c_str(), nullptr, 1)) {
        // PhysFS was never called for an empty path, so its error code would be a stale one.
        Log::Error("archive: cannot open '" + path + "': " + (path.empty() ? "empty path" : LastError()));
        return false;
    }
    g_mounted = path;
    return true;
}

void Close() {
    if (g_mounted.empty()) return;
    if (!PHYSFS_unmount(g_mounted.c_str()))
        Log::Warning("archive: cannot unmount '" + g_mounted + "': " + LastError());
    // Cleared even when the unmount failed: from here on IsOpen says closed.
    g_mounted.clear();
}

bool IsOpen() { return !g_mounted.empty(); }

bool Exists(const std::string& file) {
    if (!IsOpen()) return false;
    std::string path = Normalize(file);
    return !path.empty() && IsFile(path);
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& file) {
    // A missing file is the caller's business (some callers probe several names), so no log here.
    if (!Exists(file)) return std::nullopt;
    std::string path = Normalize(file);
    PHYSFS_File* handle = PHYSFS_openRead(path.c_str());
    if (!handle) {
        Log::Error("archive: cannot open '" + path + "': " + LastError());
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    PHYSFS_sint64 length = PHYSFS_fileLength(handle);
    if (length > 0) bytes.resize(size_t(length));
    // An empty file skips the read, matches its length of 0 and comes back as an empty vector, not
    // as nullopt.
    PHYSFS_sint64 got = bytes.empty() ? 0 : PHYSFS_readBytes(handle, bytes.data(), bytes.size());
    bool ok = length >= 0 && got == length;
    // The reason is fetched before PHYSFS_close, which may change the last error. A length below 0
    // means PhysFS could not tell it.
    std::string error = ok ? "" : (length < 0 || got < 0 ? LastError() : "short read");
    PHYSFS_close(handle);
    if (!ok) {
        Log::Error("archive: cannot read '" + path + "': " + error);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ReadText(const std::string& file) {
    auto bytes = ReadBytes(file);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::vector<std::string> List(const std::string& dir) {
    std::vector<std::string> out;
    if (!IsOpen()) return out;
    Collect(Normalize(dir), false, out);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> ListAll() {
    std::vector<std::string> out;
    if (!IsOpen()) return out;
    Collect("", true, out);
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace Archive
