/*
 * Fetches one sheet over HTTP and returns its rows, and holds the helpers that turn cells into
 * text and numbers. ReadRows checks its arguments and the address before it sends, polls the
 * transport on the calling thread until the answer or the deadline comes, then rewrites and parses
 * the body. Its failures are logged and put in the caller's error string, while CellText,
 * ParseWhole and ParseDecimal just return none and leave it to the caller to refuse.
 */
#include "modules/parsers/SheetFeedReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/net/CurlHttpTransport.h"
#include "platform/net/HttpTransport.h"

namespace modules {

using nlohmann::ordered_json;

namespace {

// The longest pause between two polls, and so about how late a passed deadline may be noticed when
// the loop sleeps.
constexpr auto kCheck = std::chrono::milliseconds(100);

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
}

// The result points into the caller's characters and is valid only as long as they are. The casts
// matter because isspace is undefined for negative char values, which bytes of UTF-8 letters can
// be.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Logs before it moves the reason out; the other way round the log would get an emptied string. A
// null error pointer is allowed and leaves just the log line.
bool Fail(std::string* error, std::string reason) {
    platform::Log::Error("#Sheets# " + reason);
    if (error) *error = std::move(reason);
    return false;
}

}  // namespace

SpreadsheetSettings SpreadsheetSettings::Load(const std::string& contentRoot) {
    SpreadsheetSettings settings;
    auto text = platform::Content::ReadText(contentRoot, "settings/SpreadsheetSettings.json");
    if (!text) return settings;
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so takes the branch below.
    ordered_json json = ordered_json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        platform::Log::Error("#Sheets# settings/SpreadsheetSettings.json does not read; no address is set");
        return settings;
    }
    // Each member is taken only when it has the right type; otherwise its default stays. A
    // maxDepth of "4" in quotes is passed over and leaves 8.
    if (json.contains("address") && json["address"].is_string()) settings.address = json["address"].get<std::string>();
    if (json.contains("timeoutSeconds") && json["timeoutSeconds"].is_number())
        settings.timeoutSeconds = json["timeoutSeconds"].get<double>();
    if (json.contains("maxDepth") && json["maxDepth"].is_number_integer()) settings.maxDepth = json["maxDepth"].get<int>();
    return settings;
}

SheetFeedReader::SheetFeedReader(SpreadsheetSettings settings, std::shared_ptr<platform::IHttpTransport> transport)
    : settings_(std::move(settings)), transport_(std::move(transport)) {
    if (!transport_) transport_ = std::make_shared<platform::CurlHttpTransport>();
}

SheetFeedReader::~SheetFeedReader() = default;

bool SheetFeedReader::IsSpreadsheetId(const std::string& id) {
    // all_of is true for an empty range, hence the separate test. Since the id goes into the URL
    // unescaped, characters such as "/" and "?" must be refused here.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

std::optional<ordered_json> SheetFeedReader::ReadRows(const std::string& spreadsheetId, int sheet,
                                                      bool cedillaAsUnderscore, std::string* error) {
    const std::string name = spreadsheetId + "/" + std::to_string(sheet);
    if (!IsSpreadsheetId(spreadsheetId)) {
        Fail(error, "'" + spreadsheetId + "' is not a spreadsheet id (letters, digits, '-' and '_')");
        return std::nullopt;
    }
    if (sheet < 1) {
        Fail(error, "sheet " + std::to_string(sheet) + " of " + spreadsheetId + ": sheets are numbered from 1");
        return std::nullopt;
    }
    if (settings_.address.empty()) {
        Fail(error, "no spreadsheet address is set (SpreadsheetSettings.address)");
        return std::nullopt;
    }
    std::string url = settings_.address + "/feeds/list/" + spreadsheetId + "/" + std::to_string(sheet) +
                      "/public/values?alt=json";
    auto operation = transport_->Send(platform::HttpRequest::Get(url, settings_.timeoutSeconds));
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<int64_t>(settings_.timeoutSeconds * 1000));
    auto* curl = dynamic_cast<platform::CurlHttpTransport*>(transport_.get());
    // Polls once before the first test, so a request that is done by then returns without a wait.
    // This loop is what drives the transport; without Poll the operation might not finish.
    for (transport_->Poll(); !operation->isDone(); transport_->Poll()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // Gives the request up in the transport too, as no one will wait for its answer any
            // more.
            transport_->Cancel(operation);
            Fail(error, "sheet " + name + " did not arrive within " + std::to_string(settings_.timeoutSeconds) + " s");
            return std::nullopt;
        }
        if (curl)
            curl->WaitForActivity(static_cast<int>(kCheck.count()));
        else
            std::this_thread::sleep_for(kCheck);
    }
    const platform::HttpResponse& response = operation->response();
    if (response.transportError || response.status != 200) {
        Fail(error, "sheet " + name + " could not be read: " +
                        (response.transportError ? response.error : "HTTP " + std::to_string(response.status)));
        return std::nullopt;
    }
    // Works on the raw body, so names and cell texts change alike: "gsx$price" becomes
    // "gsx_price", "$t" becomes "_t", and a cell "$5" reads "_5".
    std::string text = ReplaceAll(response.body, "$", "_");
    // Replaces the two UTF-8 bytes of "ç", so the column "preço" is read as "pre_o".
    if (cedillaAsUnderscore) text = ReplaceAll(text, "\xc3\xa7", "_");
    ordered_json feed = ordered_json::parse(text, nullptr, false);
    if (!feed.is_object() || !feed.contains("feed") || !feed["feed"].is_object()) {
        Fail(error, "sheet " + name + " is not a list feed");
        return std::nullopt;
    }
    // operator[] adds a null member when "entry" is missing, so a missing and a null entry both
    // count as a sheet without rows, which is a success.
    ordered_json& entry = feed["feed"]["entry"];
    if (entry.is_null()) return ordered_json::array();  // a sheet without rows
    if (!entry.is_array()) {
        Fail(error, "sheet " + name + " is not a list feed: its entry is not a list of rows");
        return std::nullopt;
    }
    return std::move(entry);
}

// Tells a missing column (none) from a column without text (""). A text stored as a JSON number is
// written out, so 12 gives "12".
std::optional<std::string> CellText(const ordered_json& row, const std::string& column) {
    if (!row.is_object()) return std::nullopt;
    auto member = row.find("gsx_" + column);
    if (member == row.end() || !member->is_object()) return std::nullopt;
    auto text = member->find("_t");
    if (text == member->end()) return std::string();
    return text->is_string() ? text->get<std::string>() : text->dump();
}

// from_chars takes neither leading white space nor "+", so both are removed first. It must use up
// the whole text: " +12 " gives 12, while "12a", "3.0" and numbers beyond 64 bits give none.
std::optional<int64_t> ParseWhole(const std::string& text) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int64_t value = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || error != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

// The decimal mark is "." in every locale: "1.5" and "1.5e2" read, while "1,5" stops at the comma
// and gives none. from_chars also accepts "inf" and "nan", which the isfinite test refuses.
std::optional<double> ParseDecimal(const std::string& text) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || error != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace modules
