// The non-template parts of the JSON codec: parsing, dumping, float form and problem reports.
#include "platform/storage/JsonCodec.h"

#include <charconv>

namespace sg::platform::json_detail {

// Supports the codec templates at both ends of their work: Parse and FloatForJson prepare values,
// Dump makes the text, and ReadContext gathers problems that Finish hands to the caller.
// FloatForJson goes through decimal text because widening 0.1f directly would print as
// 0.10000000149011612, while reading "0.1" as a double prints as 0.1. The cast back to float
// proves that nothing was lost.
double FloatForJson(float value) {
    if (!std::isfinite(value)) return std::numeric_limits<double>::quiet_NaN();
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    const auto read = std::from_chars(buffer, written.ptr, shortest);
    if (written.ec == std::errc() && read.ec == std::errc() &&
        static_cast<float>(shortest) == value) {
        return shortest;
    }
    return static_cast<double>(value);
}

void ReadContext::Warn(std::string_view problem) {
    warnings.push_back(Path() + ": " + std::string(problem));
}

void ReadContext::Fail(std::string_view problem) {
    errors.push_back(Path() + ": " + std::string(problem));
}

// Joins the pushed parts, so ".items", "[2]" and ".amount" give "items[2].amount"; only a leading
// dot is dropped.
std::string ReadContext::Path() const {
    if (_path.empty()) return "(root)";
    std::string path;
    for (const auto& part : _path) path += part;
    return path.front() == '.' ? path.substr(1) : path;
}

bool Parse(std::string_view text, nlohmann::json& out, std::string* error) {
    try {
        // The assignment happens only after a complete parse, so out is unchanged when parse
        // throws.
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        if (error) {
            // Drop the library's "[json.exception.parse_error.101] " tag; keep line and column.
            std::string_view what = e.what();
            if (auto close = what.find("] "); what.starts_with("[") && close != what.npos) {
                what.remove_prefix(close + 2);
            }
            *error = "malformed JSON: " + std::string(what);
        }
    } catch (const std::exception& e) {
        if (error) *error = std::string("malformed JSON: ") + e.what();
    }
    return false;
}

std::string Dump(const Out& json) {
    // Indent -1 means compact output, and the replace handler keeps invalid UTF-8 from throwing.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Finish(const ReadContext& ctx, std::string* error, std::vector<std::string>* warnings) {
    if (warnings) *warnings = ctx.warnings;
    if (!error) return;
    // Clearing first leaves an empty text after a successful read, even when the caller reuses the
    // string.
    error->clear();
    for (const auto& problem : ctx.errors) {
        if (!error->empty()) *error += "; ";
        *error += problem;
    }
}

}  // namespace sg::platform::json_detail
