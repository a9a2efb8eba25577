#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

/// What each subsystem offers the automation driver: fields of the `state` record and script
/// commands. Kept below every game layer so they register themselves without knowing the driver.
namespace Automation {
/// State values keep the order they were added in (the saved record keeps its stored order).
using Json = nlohmann::ordered_json;
using Provider = std::function<Json()>;
/// Adds (or replaces) a top-level field of the state record.
void AddStateField(const std::string& name, Provider provider);

/// A script command of a subsystem ("video complete"): runs between frames; returns false with
/// error set to fail the script.
using Command = std::function<bool(const std::string& args, std::string* error)>;
void AddCommand(const std::string& name, Command command);

/// The registered fields, in the order they were added, and commands (the driver reads them).
const std::vector<std::pair<std::string, Provider>>& StateFields();
const Command* FindCommand(const std::string& name);
/// Forgets every field and command.
void Reset();
}  // namespace Automation
