#pragma once
#include <initializer_list>
#include <string>
#include <vector>

/// A text the code shows (a toast, a floating line, a caption set at run time), declared at
/// namespace scope so that the asset check can list it and prove it has a translation:
///     const ShownText kSignedIn{"签到成功!"};
/// Numbers go into {0}, {1}… slots, matching the table row of the same form.
class ShownText {
public:
    explicit ShownText(const char* zh);
    const char* zh() const { return zh_; }
    operator std::string() const { return zh_; }
    /// The text with its {0}, {1}… slots filled in order.
    std::string With(std::initializer_list<std::string> values) const;

    /// Every declared text, in declaration order.
    static const std::vector<const char*>& All();

private:
    const char* zh_;
};
