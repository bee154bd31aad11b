#pragma once
// A JSON document from text or from a data file, with the limits the scene
// loader keeps: the file rule of FileText, and no more than maxDepth arrays
// and objects inside each other (nothing deeper is ever built, so a file of
// brackets costs neither the stack nor the memory).
#include "engine/core/FileText.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace eng {

struct JsonText {
    static constexpr int maxDepth = 256;

    // True with the document in `out`; false with the reason in `error`
    // ("not valid JSON (...)", "arrays and objects nest deeper than 256 levels").
    static bool parse(std::string_view text, nlohmann::json& out, std::string& error);
    // FileText::read, then parse; `error` says which of the two failed.
    static bool read(const std::string& path, nlohmann::json& out, std::string& error,
                     std::size_t maxBytes = FileText::defaultMaxBytes);
};

} // namespace eng
