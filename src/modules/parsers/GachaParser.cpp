/*
 * Joins two sheets into one JSON text: category rows gather into lists of prizes, and each
 * prize-sheet row becomes one chest in the list of its roulette. Both sheets are fetched before
 * rows are converted, and a cell that is not the number it must be throws SheetRefusal.
 * ParseExcelToJsonString catches that, so one bad cell gives up the whole result instead of
 * returning part of it.
 */
#include "modules/parsers/GachaParser.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace modules {

using nlohmann::ordered_json;

namespace {

// A missing column and an empty cell both read as "" here; code that must tell them apart calls
// CellText directly.
std::string Text(const ordered_json& row, const std::string& column) {
    return CellText(row, column).value_or("");
}

// With emptyIsZero a blank or missing cell gives 0, as for forcetotal; without it the same cell is
// refused, as for weight, because ParseWhole finds no number in it.
int64_t Whole(const ordered_json& row, const std::string& column, const std::string& where, bool emptyIsZero) {
    std::string text = Text(row, column);
    if (emptyIsZero && text.find_first_not_of(" \t") == std::string::npos) return 0;
    auto value = ParseWhole(text);
    if (!value) throw SheetRefusal{where + ", column " + column + ": '" + text + "' is not a whole number"};
    return *value;
}

}  // namespace

std::optional<std::string> GachaParser::ParseExcelToJsonString(const std::string& spreadsheetId, int prizeSheet,
                                                               int categorySheet) {
    lastError.clear();
    ordered_json result = {{"categories", ordered_json::object()}, {"gachas", ordered_json::object()}};
    auto categories = reader_.ReadRows(spreadsheetId, categorySheet, false, &lastError);
    if (!categories) return std::nullopt;
    auto prizes = reader_.ReadRows(spreadsheetId, prizeSheet, false, &lastError);
    if (!prizes) return std::nullopt;
    try {
        for (const auto& row : *categories) {
            // operator[] adds a null member when a category first appears, and the next line makes
            // it a list; later rows of that category append to it.
            ordered_json& list = result["categories"][Text(row, "category")];
            if (!list.is_array()) list = ordered_json::array();
            list.push_back({{"type", Text(row, "type")}, {"json", Text(row, "json")}});
        }
        int number = 0;
        for (const auto& row : *prizes) {
            const std::string where =
                "sheet " + spreadsheetId + "/" + std::to_string(prizeSheet) + " row " + std::to_string(++number);
            ordered_json chest = {{"id", Text(row, "name")},
                                  {"weight", Whole(row, "weight", where, false)},
                                  {"force_total", Whole(row, "forcetotal", where, true)},
                                  {"force_total_columns", ordered_json::array()},
                                  {"prizes", ordered_json::array()}};
            std::string columns = Text(row, "forcetotalcolumns");
            if (columns.find_first_not_of(" \t") != std::string::npos) {
                // Cuts at each comma: "1,3" gives [1,3], while "1," is refused because the piece
                // after the comma is empty.
                for (size_t start = 0;;) {
                    size_t comma = columns.find(',', start);
                    std::string piece = columns.substr(start, comma == std::string::npos ? comma : comma - start);
                    auto value = ParseWhole(piece);
                    if (!value)
                        throw SheetRefusal{where + ", column forcetotalcolumns: '" + piece + "' is not a whole number"};
                    chest["force_total_columns"].push_back(*value);
                    if (comma == std::string::npos) break;
                    start = comma + 1;
                }
            }
            // Prizes must be numbered without a gap: with prize1 and prize3 but no prize2, the
            // loop ends at 2 and prize3 is not read.
            for (int n = 1;; ++n) {
                const std::string i = std::to_string(n);
                auto category = CellText(row, "prize" + i);
                if (!category || *category == "empty") break;
                // The 1 stands only when the column is missing; a cell that is present but blank
                // fails ParseDecimal and so the parse.
                double probability = 1;
                if (auto text = CellText(row, "probability" + i)) {
                    auto value = ParseDecimal(*text);
                    if (!value) throw SheetRefusal{where + ", column probability" + i + ": '" + *text + "' is not a number"};
                    probability = *value;
                }
                chest["prizes"].push_back({{"category", *category},
                                           {"qty", Whole(row, "qty" + i, where, false)},
                                           {"force_qty", Text(row, "forceqty" + i)},
                                           {"probability", probability},
                                           {"hightlight", Text(row, "hightlight" + i) == "Yes"}});
            }
            // Two rows with the same roulettename end up as two chests in one list, in sheet
            // order.
            ordered_json& list = result["gachas"][Text(row, "roulettename")];
            if (!list.is_array()) list = ordered_json::array();
            list.push_back(std::move(chest));
        }
    } catch (const SheetRefusal& refusal) {
        lastError = refusal.reason;
        platform::Log::Error("#Sheets# " + refusal.reason);
        return std::nullopt;
    }
    return result.dump();
}

std::optional<std::string> GachaParser::ParseExcelGachasStd(const std::string& spreadsheetId, int) {
    return ParseExcelToJsonString(spreadsheetId);
}

}  // namespace modules
