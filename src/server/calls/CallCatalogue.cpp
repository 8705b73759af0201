/*
 * Finds a call's parameter in its table and turns a given value into the form the request stores.
 * CatalogueCall::Set uses the two public functions in turn: a null from FindParam means the name
 * is unknown, and ConvertParam throws when the value's type does not fit. Neither keeps any state.
 */
#include "server/calls/CallCatalogue.h"

#include <stdexcept>

namespace server {

namespace {

const ParamEntry* FindIn(std::span<const ParamEntry> params, std::string_view nameOrSetter) {
    // The empty check matters: without it, an empty name would match the first entry that has no
    // setter name. The result points into the caller's table.
    for (const auto& p : params)
        if (p.name == nameOrSetter || (!p.setter.empty() && p.setter == nameOrSetter)) return &p;
    return nullptr;
}

// Each phrase completes the "takes ..." error text in ConvertParam, so a new kind needs one here
// as well as a conversion case.
const char* KindName(ParamKind kind) {
    switch (kind) {
        case ParamKind::Text: return "a text";
        case ParamKind::Int: return "an integer";
        case ParamKind::Number: return "a number";
        case ParamKind::Bool: return "a boolean";
        case ParamKind::DecimalText: return "an integer (sent as decimal text)";
        case ParamKind::TextMap: return "a map of texts";
        case ParamKind::TextArray: return "an array of texts";
    }
    return "?";
}

}  // namespace

const ParamEntry* FindParam(const CallEntry& entry, std::string_view nameOrSetter) {
    // Base parameters win if a name appears in both lists.
    if (auto* p = FindIn(entry.baseParams, nameOrSetter)) return p;
    return FindIn(entry.params, nameOrSetter);
}

CallParameterValue ConvertParam(const CallEntry& entry, const ParamEntry& param, const ParamInput& input) {
    const auto& v = input.value;
    switch (param.kind) {
        case ParamKind::Text:
            // get_if yields null when the variant holds another type; the break then leads to the
            // throw after the switch.
            if (auto* s = std::get_if<std::string>(&v)) return *s;
            break;
        case ParamKind::Int:
            if (auto* i = std::get_if<int64_t>(&v)) return static_cast<int32_t>(*i);
            break;
        case ParamKind::Number:
            if (auto* d = std::get_if<double>(&v)) return static_cast<float>(*d);
            // Integers are accepted too, so 3 becomes 3.0f.
            if (auto* i = std::get_if<int64_t>(&v)) return static_cast<float>(*i);
            break;
        case ParamKind::Bool:
            if (auto* b = std::get_if<bool>(&v)) return *b;
            break;
        case ParamKind::DecimalText:
            if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
            break;
        case ParamKind::TextMap:
            if (auto* m = std::get_if<std::map<std::string, std::string>>(&v)) return *m;
            break;
        case ParamKind::TextArray:
            if (auto* a = std::get_if<std::vector<std::string>>(&v)) return *a;
            break;
    }
    throw std::invalid_argument(std::string(entry.className) + " parameter '" + std::string(param.name) + "' takes " +
                                KindName(param.kind));
}

}  // namespace server
