#pragma once
// Reads one sheet of a published spreadsheet through the spreadsheet
// service's public list feed: a plain GET of
//   <address>/feeds/list/<spreadsheet id>/<sheet number>/public/values?alt=json
// whose JSON document holds one entry per row and one member per column
// ("gsx$<column>": {"$t": <cell text>}). Every "$" of the text is read as "_"
// (and, when asked, every "ç"), so a row's columns read gsx_<column> and a
// cell's text is its member "_t".
//
// It blocks its caller until the sheet has arrived, checking every 100 ms,
// for at most the settings' time-out: it is meant for tools, never for the
// game's main thread. The address comes from the settings asset
// SpreadsheetSettings (content/settings/SpreadsheetSettings.json):
//   {"address": "https://sheets.example.org", "timeoutSeconds": 30, "maxDepth": 8}
// Spreadsheet ids are letters, digits, "-" and "_"; sheet numbers are 1 or more.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace platform {
class IHttpTransport;
}

namespace modules {

struct SpreadsheetSettings {
    std::string address;         // scheme and host of the spreadsheet service, without a trailing "/"
    double timeoutSeconds = 30;  // the longest wait for one sheet
    int maxDepth = 8;            // how deep sheets may nest sheets ("calc-" columns)

    // content/settings/SpreadsheetSettings.json under the content root; the
    // defaults (and an empty address) when it is missing or does not read.
    static SpreadsheetSettings Load(const std::string& contentRoot);
};

class SheetFeedReader {
public:
    // Without a transport, one of libcurl's.
    explicit SheetFeedReader(SpreadsheetSettings settings, std::shared_ptr<platform::IHttpTransport> transport = {});
    ~SheetFeedReader();

    // The rows of the sheet (the feed's entry array); none, with the reason in
    // `error`, for a bad id or sheet number, no address, a failed or
    // timed-out request, or text that is not a list feed.
    std::optional<nlohmann::ordered_json> ReadRows(const std::string& spreadsheetId, int sheet,
                                                   bool cedillaAsUnderscore, std::string* error);

    const SpreadsheetSettings& settings() const { return settings_; }
    static bool IsSpreadsheetId(const std::string& id);

private:
    SpreadsheetSettings settings_;
    std::shared_ptr<platform::IHttpTransport> transport_;
};

// ---- cells, read as the parsers read them ----------------------------------------

// What stops a parse: the sheet, row and column, and what was wrong there.
struct SheetRefusal {
    std::string reason;
};

// The text of a row's column ("gsx_<column>"."_t"); none when the row has no such column.
std::optional<std::string> CellText(const nlohmann::ordered_json& row, const std::string& column);
// Whole and decimal numbers read the same in every locale; none when the
// text is not one (white space around it is allowed).
std::optional<int64_t> ParseWhole(const std::string& text);
std::optional<double> ParseDecimal(const std::string& text);

}  // namespace modules
