/*
 * Pulls the numeric codes out of a recorded reply and provides the shared list of recorded calls.
 * SetResponse keeps the text first, then reads the codes through CodeOf, whose exceptions it turns
 * into a log line.
 */
#include "server/engine/ServerCallDebugModel.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/text/JsonText.h"

namespace server {

namespace {
// The member's value as text, read as a whole integer.
int32_t CodeOf(const nlohmann::ordered_json& value) {
    // A string gives its characters and any other value its JSON form, so "12" and 12 both read as
    // 12.
    std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    int32_t code = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
    // A partial read is a failure: 1.5 stops at the point, and a number beyond 32 bits sets ec.
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("'" + text + "' is not an integer");
    return code;
}
}  // namespace

void ServerCallDebugEntry::SetResponse(std::string text) {
    _response = std::move(text);
    try {
        nlohmann::ordered_json json;
        std::string problem;
        if (!platform::JsonText::Parse(_response, json, &problem)) throw std::invalid_argument(problem);
        if (!json.is_object()) throw std::invalid_argument("the response is not a JSON object");
        // Both codes go into locals first, so an unreadable errorCode does not leave a new
        // resultCode behind.
        int32_t result = resultCode, error = errorCode;
        if (auto it = json.find("result"); it != json.end()) result = CodeOf(*it);
        if (auto it = json.find("errorCode"); it != json.end()) error = CodeOf(*it);
        resultCode = result;
        errorCode = error;
    } catch (const std::exception& e) {
        platform::Log::Error(e.what());
    }
}

ServerCallDebugModel& ServerCallDebugModel::instance() {
    static ServerCallDebugModel model;
    return model;
}

}  // namespace server
