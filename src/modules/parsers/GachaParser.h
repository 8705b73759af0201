#pragma once
// Builds a gacha definition (the text GachaController reads) from two sheets
// of a published spreadsheet: the category sheet (default 2; columns
// category, type, json: one row per prize) and the prize sheet (default 1;
// one row per chest: name, weight, forcetotal, forcetotalcolumns,
// roulettename, and for N = 1, 2, ... prizeN (a category, or "empty" to end
// the columns), qtyN, forceqtyN, probabilityN (optional) and hightlightN
// ("Yes" highlights)). Numbers read the same in every locale; a cell that
// is not the number it must be fails the parse, naming the sheet, row and
// column. Blocks its caller (see SheetFeedReader).
//
//   GachaParser parser(SpreadsheetSettings::Load(contentRoot));
//   std::optional<std::string> definition = parser.ParseExcelToJsonString("SHEET_ID");
#include <optional>
#include <string>

#include "modules/parsers/SheetFeedReader.h"

namespace modules {

class GachaParser {
public:
    explicit GachaParser(SpreadsheetSettings settings, std::shared_ptr<platform::IHttpTransport> transport = {})
        : reader_(std::move(settings), std::move(transport)) {}

    // {"categories": {...}, "gachas": {...}}; none (the reason logged and in lastError) on failure.
    std::optional<std::string> ParseExcelToJsonString(const std::string& spreadsheetId, int prizeSheet = 1,
                                                      int categorySheet = 2);
    // Both sheets at their defaults; the page is not used.
    std::optional<std::string> ParseExcelGachasStd(const std::string& spreadsheetId, int firstPage = 1);

    std::string lastError;

private:
    SheetFeedReader reader_;
};

}  // namespace modules
