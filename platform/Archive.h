#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The read-only asset archive (a zip built from assets/ at build time), opened once.
/// Paths inside are relative, with '/' separators: "data/GameData.json", "sprites/weapon/weapon/3.svg".
/// A directory may be mounted instead of a zip (tests use small fixture folders).
namespace Archive {
/// Mounts the zip file or directory at `path`. False (with an error logged that names the path)
/// when it is missing or unreadable. A second call replaces the first mount.
bool Open(const std::string& path);
void Close();
bool IsOpen();
bool Exists(const std::string& file);
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& file);
std::optional<std::string> ReadText(const std::string& file);
/// Files (not folders) directly inside `dir`, sorted by name.
std::vector<std::string> List(const std::string& dir);
/// Every file path in the archive, recursively, sorted.
std::vector<std::string> ListAll();
}  // namespace Archive
