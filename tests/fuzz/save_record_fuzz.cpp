// The saved-record reader: any stored text reads as a record or as "not a record", never a crash,
// and a record that reads is written back to a text that reads to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/DataManager.h"
#include "core/LocalData.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::ClearHistory();
    auto record = DataManager::ParseStoredRecord(std::string(reinterpret_cast<const char*>(data), size));
    if (!record) return 0;
    const std::string once = LocalDataToJson(*record).dump();
    auto again = DataManager::ParseStoredRecord(once);
    if (!again || LocalDataToJson(*again).dump() != once) std::abort();
    return 0;
}
