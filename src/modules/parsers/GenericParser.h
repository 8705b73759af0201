#pragma once
// Turns any sheet of a published spreadsheet into a map of row objects. The
// start of a column's name says how its cells are read:
//   int-  whole number          float-  decimal number      bool-  true for true/verdadero/si/sí
//   date- DD/MM/YYYY HH:MM:SS local time, as Unix seconds     key-   the text, and it names the row
//   list- texts split at ",", trimmed (an empty cell stores nothing)
//   listint- / listfloat-  numbers split at ","             matrixfloat-  "[1,2],[3,4]" as rows of numbers
//   calc- "<spreadsheet id>,<sheet number>": that sheet parsed the same way (nested)
//   anything else: the text
// and the member is stored without its prefix. A row is stored under its
// "key-" column's text, else under the text of its first untyped or "date-"
// column that is not empty, else under ""; a later row of the same key
// replaces the earlier. Columns whose name contains "ignorefield" are
// skipped. Numbers read the same in every locale; a cell that is not the
// number its column asks for fails the parse, naming the sheet, row and
// column, and so do nested sheets deeper than the settings' maxDepth and a
// sheet that contains itself. Blocks its caller (see SheetFeedReader).
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modules/parsers/SheetFeedReader.h"

namespace modules {

class GenericParser {
public:
    explicit GenericParser(SpreadsheetSettings settings, std::shared_ptr<platform::IHttpTransport> transport = {})
        : reader_(std::move(settings), std::move(transport)) {}

    // The map from row key to row object; none (the reason logged and in lastError) on failure.
    std::optional<nlohmann::ordered_json> ParseSheetToObject(const std::string& spreadsheetId, int sheet);
    std::optional<std::string> ParseSheetToString(const std::string& spreadsheetId, int sheet);

    std::string lastError;

private:
    nlohmann::ordered_json Parse(const std::string& spreadsheetId, int sheet);
    nlohmann::ordered_json Cell(const std::string& type, const std::string& text, const std::string& where);

    SheetFeedReader reader_;
    std::vector<std::pair<std::string, int>> open_;  // the sheets being read, outermost first
};

}  // namespace modules
