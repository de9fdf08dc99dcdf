#pragma once
// A content address: a prefix ("main" for the content server root of the settings, a root of its
// own, or empty) and a postfix appended after the language name.
#include <string>

namespace Zelq {

class PathInfo {
public:
    std::string prefix;
    std::string postfix;

    PathInfo() = default;
    PathInfo(std::string prefix_, std::string postfix_) : prefix(std::move(prefix_)), postfix(std::move(postfix_)) {}
    bool operator==(const PathInfo&) const = default;
};

}  // namespace Zelq
