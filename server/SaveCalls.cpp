/*
 * Registers two calls that store and return the text of an account's save slots. Both resolve the
 * session to an account first and check the slot name before they touch a save, so the account
 * comes from the session and not from a parameter. The handlers keep only a reference to the
 * database, which has to outlive them.
 */
#include "SaveCalls.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "CallRouter.h"
#include "Database.h"
#include "server/protocol/ErrorCodes.h"

namespace localserver {

using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {


// The match is exact and case-sensitive; any other name is answered with BadParameters.
bool IsSlotName(const std::string& name) { return name == "Save" || name == "EventSave"; }

// "data_time": whole seconds, as decimal text or as a number.
std::optional<int64_t> DataTime(const ordered_json& parameters) {
    auto it = parameters.find("data_time");
    if (it == parameters.end() || it->is_null()) return std::nullopt;
    if (it->is_number_integer()) return IntegerParameter(parameters, "data_time", INT64_MIN, INT64_MAX);
    const std::string* text = ParameterText(parameters, "data_time");  // any other type is refused here
    // The whole text has to be one number: "12x" stops before its end, and "", " 5", "+5" and
    // values beyond 64 bits do not parse. These throw, while a missing or null member returns
    // nullopt and becomes BadParameters in the caller.
    int64_t value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || text->empty())
        throw ParameterError("the parameter \"data_time\" must be whole seconds");
    return value;
}

}  // namespace

void RegisterSaveCalls(CallRouter& router, Database& database) {
    router.Register("User/SaveData", [&database](const ordered_json& parameters) {
        const std::string* session = ParameterText(parameters, "session");
        if (!session) return FailReply(ErrorCodes::BadParameters);
        std::optional<std::string> user = database.SessionUser(*session);
        if (!user) return FailReply(ErrorCodes::ResultSessionNotFound);
        const std::string* name = ParameterText(parameters, "data_name");
        const std::string* body = ParameterText(parameters, "body");
        std::optional<int64_t> time = DataTime(parameters);
        // The time is required like the name and the body, so nothing is stored without it.
        if (!name || !IsSlotName(*name) || !body || !time) return FailReply(ErrorCodes::BadParameters);
        if (!database.StoreSave(*user, *name, *body, *time)) return FailReply(ErrorCodes::UnexpectedException);
        return OkReply();
    });
    router.Register("User/LoadData", [&database](const ordered_json& parameters) {
        const std::string* session = ParameterText(parameters, "session");
        if (!session) return FailReply(ErrorCodes::BadParameters);
        std::optional<std::string> user = database.SessionUser(*session);
        if (!user) return FailReply(ErrorCodes::ResultSessionNotFound);
        const std::string* name = ParameterText(parameters, "data_name");
        if (!name || !IsSlotName(*name)) return FailReply(ErrorCodes::BadParameters);
        std::optional<std::string> body = database.LoadSave(*user, *name);
        // No text from LoadSave is answered as a failed download, not as an empty body.
        if (!body) return FailReply(ErrorCodes::ErrorDownloadingGameData);
        ordered_json reply = OkReply();
        reply["body"] = *body;
        return reply;
    });
}

}  // namespace localserver
