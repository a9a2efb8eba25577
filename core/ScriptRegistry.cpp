/*
 * Holds two tables for the life of the process, one of state providers and one of script commands,
 * which registering code fills and a reader looks up by name or walks in order.
 */
#include "core/ScriptRegistry.h"

namespace Automation {
namespace {
// Built on its first call, so registration during static initialisation works in any file order.
std::vector<std::pair<std::string, Provider>>& Providers() {
    static std::vector<std::pair<std::string, Provider>> p;
    return p;
}

std::map<std::string, Command>& Commands() {
    static std::map<std::string, Command> c;
    return c;
}
}  // namespace

void AddCommand(const std::string& name, Command command) { Commands()[name] = std::move(command); }

void AddStateField(const std::string& name, Provider provider) {
    for (auto& [n, p] : Providers())
        if (n == name) {
            // Replacing in place keeps the field's position in the order.
            p = std::move(provider);
            return;
        }
    Providers().emplace_back(name, std::move(provider));
}

const std::vector<std::pair<std::string, Provider>>& StateFields() { return Providers(); }

const Command* FindCommand(const std::string& name) {
    auto it = Commands().find(name);
    return it == Commands().end() ? nullptr : &it->second;
}

void Reset() {
    Providers().clear();
    Commands().clear();
}
}  // namespace Automation
