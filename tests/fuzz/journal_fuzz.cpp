// The run journal's reader, which a replay file reaches from the command line: any bytes read as a
// journal (whole blocks, a cut tail) or as "no readable header", and any header reads as a start
// or is refused with a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/JournalFormat.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto journal = RunJournal::ParseJournal(bytes, &error);
    if (!journal) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (journal->validBytes > size || journal->ticks < 0) std::abort();
    for (const RunJournal::Record& r : journal->records)
        if (r.tick < 0 || r.tick > journal->ticks) std::abort();
    // Past the content check with the header's own hash, so every other field is tried too.
    const RunJournal::Json& h = journal->header;
    const std::string content = h.contains("content") && h["content"].is_string() ? h["content"].get<std::string>() : "";
    std::string why;
    if (!RunJournal::ReadHeader(h, content, &why) && why.empty()) std::abort();
    return 0;
}
