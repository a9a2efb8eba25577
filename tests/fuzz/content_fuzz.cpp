// The content readers and the validator: the first byte picks one of the shipped documents, the
// rest replaces it; every problem must end in the report, never in a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/DataManager.h"
#include "core/ValidateAssets.h"
#include "platform/Archive.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
// The scratch copy of the data, its JSON paths and their shipped bytes. The two lists share an
// index, so g_originals[i] restores g_documents[i].
fs::path g_dir;
std::vector<fs::path> g_documents;
std::vector<std::string> g_originals;

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetQuiet(true);
    // The process id in the name keeps fuzzers running side by side out of each other's files.
    g_dir = fs::temp_directory_path() / ("verdant-content-fuzz-" + std::to_string(getpid()));
    fs::remove_all(g_dir);
    fs::create_directories(g_dir);
    fs::copy(std::string(VERDANT_SOURCE_DIR) + "/assets/data", g_dir / "data");
    for (auto& e : fs::directory_iterator(g_dir / "data"))
        if (e.path().extension() == ".json") g_documents.push_back(e.path());
    // Directory order is unspecified; sorting lets the same first byte pick the same document on
    // each run. It must come before the originals are read, or the indexes would not match.
    std::sort(g_documents.begin(), g_documents.end());
    for (auto& p : g_documents) g_originals.push_back(ReadAll(p));
    if (!Archive::Open(g_dir.string())) return 1;
    std::atexit([] { fs::remove_all(g_dir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || g_documents.empty()) return 0;
    const size_t pick = data[0] % g_documents.size();
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // validation reads them. An input of one byte leaves an empty document.
    std::ofstream(g_documents[pick], std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    Log::ClearHistory();
    DataManager::ResetForTests();
    std::ostringstream out;
    ValidateAssets(out, false);
    // Puts the shipped text back, so the next input again differs in one document.
    std::ofstream(g_documents[pick], std::ios::binary | std::ios::trunc) << g_originals[pick];
    return 0;
}
