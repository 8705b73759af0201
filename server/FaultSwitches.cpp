/*
 * Reads faults from form fields and hands them to matching requests until their counts run out.
 * Fault::FromForm validates a form, Add queues the result, and Take returns copies of the faults
 * for a path while using up one turn of each. Both sides pass paths through NormalizePath, so
 * leading slashes don't affect a match. One mutex guards the list.
 */
#include "FaultSwitches.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/text/JsonText.h"

namespace localserver {
namespace {

// An absent field succeeds and leaves out at its default. The whole text has to be a number that
// fits an int, so "12x" and an empty text are refused, and out stays unchanged then.
bool ReadInt(const platform::FormFields& form, const char* name, int& out, std::string* error) {
    const std::string* text = platform::FindField(form, name);
    if (!text) return true;
    int value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || end != text->data() + text->size()) {
        if (error) *error = std::string("'") + name + "' is not an integer: " + *text;
        return false;
    }
    out = value;
    return true;
}

}  // namespace

std::optional<Fault> Fault::FromForm(const platform::FormFields& form, std::string* error) {
    static const std::pair<const char*, FaultKind> kinds[] = {{"drop", FaultKind::Drop},
                                                              {"delay", FaultKind::Delay},
                                                              {"reply", FaultKind::Reply},
                                                              {"nonjson", FaultKind::NonJson},
                                                              {"status", FaultKind::Status}};
    const std::string* kind = platform::FindField(form, "kind");
    if (!kind) {
        if (error) *error = "no 'kind'";
        return std::nullopt;
    }
    Fault f;
    auto it = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return *kind == k.first; });
    if (it == std::end(kinds)) {
        if (error) *error = "unknown kind '" + *kind + "'";
        return std::nullopt;
    }
    f.kind = it->second;
    if (!ReadInt(form, "times", f.times, error) || !ReadInt(form, "ms", f.delayMs, error) ||
        !ReadInt(form, "result", f.result, error) || !ReadInt(form, "errorCode", f.errorCode, error) ||
        !ReadInt(form, "status", f.status, error))
        return std::nullopt;
    // Zero is refused because Take treats it as used up; -1 stands for no limit.
    if (f.times == 0 || f.times < -1 || f.delayMs < 0 || f.status < 100 || f.status > 599) {
        if (error) *error = "'times' must be positive or -1, 'ms' not negative, 'status' from 100 to 599";
        return std::nullopt;
    }
    // A path of "/" normalises to empty, which Take matches to every request.
    if (const std::string* path = platform::FindField(form, "path")) f.path = NormalizePath(*path);
    if (const std::string* members = platform::FindField(form, "members")) {
        auto object = platform::JsonText::Read(*members);
        if (!object || !object->is_object()) {
            if (error) *error = "'members' is not a JSON object: " + *members;
            return std::nullopt;
        }
        f.members = *members;
    }
    return f;
}

void FaultSwitches::Add(Fault fault) {
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(fault));
}

void FaultSwitches::Clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

// Each copy is made before its count falls: a fault with times 2 is handed out carrying 2, then 1,
// and is then removed. A count of -1 is not lowered, so that fault stays until Clear. Several
// faults can match one request and come back in the order they were added.
std::vector<Fault> FaultSwitches::Take(const std::string& path) {
    std::lock_guard lock(mutex_);
    std::vector<Fault> taken;
    std::string normalized = NormalizePath(path);
    for (auto& f : faults_) {
        if (!f.path.empty() && f.path != normalized) continue;
        taken.push_back(f);
        if (f.times > 0) --f.times;
    }
    // Spent faults are removed after the loop, since erasing inside it would invalidate the
    // iteration.
    std::erase_if(faults_, [](const Fault& f) { return f.times == 0; });
    return taken;
}

size_t FaultSwitches::active() const {
    std::lock_guard lock(mutex_);
    return faults_.size();
}

// "//Clan/JoinClan" becomes "Clan/JoinClan"; later slashes stay, and a path of slashes alone
// becomes empty.
std::string NormalizePath(const std::string& path) {
    size_t start = path.find_first_not_of('/');
    return start == std::string::npos ? std::string() : path.substr(start);
}

}  // namespace localserver
