#pragma once
#include <string>

/// The system's web browser.
namespace Browser {
/// Opens the address in the default browser. False (with the reason logged) when there is none.
bool Open(const std::string& url);
}  // namespace Browser
