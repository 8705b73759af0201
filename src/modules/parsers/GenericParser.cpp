/*
 * Reads a sheet row by row and turns each cell into the JSON value its column prefix asks for.
 * ParseSheetToObject starts a run, Parse fetches and walks the rows, and Cell converts one text; a
 * "calc-" cell makes Cell call Parse again, so the two recurse through nested sheets. They share
 * open_, the chain of sheets being read, which stops cycles and limits depth. A SheetRefusal
 * passes through all levels to ParseSheetToObject, so a refused cell leaves no partial result.
 */
#include "modules/parsers/GenericParser.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/time/DateTime.h"
#include "platform/time/WallClock.h"

namespace modules {

using nlohmann::ordered_json;

namespace {

// The closing "-" is part of each prefix, so "list-" does not match "listint-x" and the order of
// the table does not matter.
constexpr const char* kTypes[] = {"int-",  "bool-",       "date-", "float-", "listfloat-", "listint-",
                                  "list-", "matrixfloat-", "calc-", "key-"};

// Returns the prefix with its "-", or "" for a plain column such as "interest". Parse relies on
// the length of the result to cut the prefix off the name.
std::string TypeOf(const std::string& column) {
    for (const char* type : kTypes)
        if (column.rfind(type, 0) == 0) return type;
    return "";
}

std::string TrimText(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    // Text of white space alone has no first character to keep; substr would throw on npos.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Gives one piece more than there are separators, empty ones included: "a,,b" gives "a", "" and
// "b", and "" gives a single empty piece. The separator must not be empty.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        out.push_back(text.substr(start, at - start));
    out.push_back(text.substr(start));
    return out;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // tolower works on single bytes, so the two-byte UTF-8 letter is replaced by hand; without
    // this "SÍ" would not equal "sí" in the bool test.
    for (size_t at; (at = text.find("\xc3\x8d")) != std::string::npos;) text.replace(at, 2, "\xc3\xad");  // Í
    return text;
}

double Decimal(const std::string& text, const std::string& where) {
    auto value = ParseDecimal(text);
    if (!value) throw SheetRefusal{where + ": '" + text + "' is not a number"};
    return *value;
}

// DD/MM/YYYY HH:MM:SS of the device's time zone, as Unix seconds.
int64_t Date(const std::string& text, const std::string& where) {
    // Parts are taken by fixed position, so days and months need their leading zero: "05/03/2024
    // 09:00:00" reads, while "5/3/2024" is too short and is refused.
    auto part = [&](size_t at, size_t length) {
        auto value = at + length <= text.size() ? ParseWhole(text.substr(at, length)) : std::nullopt;
        if (!value) throw SheetRefusal{where + ": '" + text + "' is not a date DD/MM/YYYY HH:MM:SS"};
        return static_cast<int>(*value);
    };
    int day = part(0, 2), month = part(3, 2), year = part(6, 4);
    int hour = part(11, 2), minute = part(14, 2), second = part(17, 2);
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 || year < 1970)
        throw SheetRefusal{where + ": '" + text + "' is not a date DD/MM/YYYY HH:MM:SS"};
    // Subtracts the device's present offset from UTC: at two hours ahead, 14:00:00 local becomes
    // 12:00:00 UTC.
    platform::DateTime local(year, month, day, hour, minute, second);
    const auto& clock = platform::WallClock::Get();
    platform::DateTime utc = local - (clock.LocalNow() - clock.UtcNow());
    return utc.Ticks() / platform::TimeSpan::TicksPerSecond;
}

}  // namespace

ordered_json GenericParser::Cell(const std::string& type, const std::string& text, const std::string& where) {
    if (type == "int-") {
        auto value = ParseWhole(text);
        if (!value) throw SheetRefusal{where + ": '" + text + "' is not a whole number"};
        return *value;
    }
    // Text outside the accepted words is false, not an error, so an empty cell is false too.
    if (type == "bool-") {
        std::string lower = Lower(TrimText(text));
        return lower == "true" || lower == "verdadero" || lower == "si" || lower == "s\xc3\xad";
    }
    if (type == "date-") return Date(text, where);
    if (type == "float-") return Decimal(text, where);
    if (type == "list-") {
        ordered_json list = ordered_json::array();
        for (const auto& piece : Split(text, ",")) list.push_back(TrimText(piece));
        return list;
    }
    // Both kinds go through Decimal and hold doubles, so "1,2" is written as [1.0,2.0]. An empty
    // piece, as in "1,,2", is refused.
    if (type == "listfloat-" || type == "listint-") {
        ordered_json list = ordered_json::array();
        for (const auto& piece : Split(text, ",")) list.push_back(Decimal(piece, where));
        return list;
    }
    if (type == "matrixfloat-") {
        ordered_json rows = ordered_json::array();
        // "[1,2],[3,4]" splits into "[1,2" and "3,4]"; removing the brackets leaves "1,2" and
        // "3,4", one row each. Rows part only where "],[" stands without spaces.
        for (auto piece : Split(text, "],[")) {
            piece.erase(std::remove_if(piece.begin(), piece.end(), [](char c) { return c == '[' || c == ']'; }),
                        piece.end());
            ordered_json row = ordered_json::array();
            for (const auto& number : Split(piece, ",")) row.push_back(Decimal(number, where));
            rows.push_back(std::move(row));
        }
        return rows;
    }
    if (type == "calc-") {
        auto parts = Split(text, ",");
        auto sheet = parts.size() == 2 ? ParseWhole(parts[1]) : std::nullopt;
        // The range is checked on the 64-bit value, before the cast to int below could change the
        // number.
        if (!sheet || *sheet < 1 || *sheet > INT32_MAX)
            throw SheetRefusal{where + ": '" + text + "' is not a spreadsheet id and a sheet number"};
        return Parse(TrimText(parts[0]), static_cast<int>(*sheet));
    }
    return text;
}

// Reads one sheet and, through Cell, the sheets its "calc-" cells name. The sheet stays in open_
// while its rows are converted and leaves it afterwards, so two cells may name the same sheet side
// by side, but a sheet cannot be reached from within itself.
ordered_json GenericParser::Parse(const std::string& spreadsheetId, int sheet) {
    const std::string name = spreadsheetId + "/" + std::to_string(sheet);
    if (std::find(open_.begin(), open_.end(), std::pair{spreadsheetId, sheet}) != open_.end())
        throw SheetRefusal{"sheet " + name + " contains itself"};
    // The outermost sheet does not count as nesting: it comes here with open_ empty, so a maxDepth
    // of 1 allows it and one sheet inside it, and refuses a third level.
    if (static_cast<int>(open_.size()) > reader_.settings().maxDepth)
        throw SheetRefusal{"sheet " + name + " nests deeper than " + std::to_string(reader_.settings().maxDepth) +
                      " sheets"};
    std::string error;
    auto rows = reader_.ReadRows(spreadsheetId, sheet, true, &error);
    if (!rows) throw SheetRefusal{error};
    open_.emplace_back(spreadsheetId, sheet);
    ordered_json result = ordered_json::object();
    int number = 0;
    for (const auto& row : *rows) {
        // Counted before the skip below, so the row number in a message stays the row's place in
        // the feed.
        ++number;
        if (!row.is_object()) continue;
        ordered_json object = ordered_json::object();
        std::optional<std::string> key;
        for (const auto& [member, cell] : row.items()) {
            if (member.find("gsx") == std::string::npos || member.find("ignorefield") != std::string::npos) continue;
            std::string column = member.rfind("gsx_", 0) == 0 ? member.substr(4) : member;
            std::string type = TypeOf(column);
            std::string text;
            if (cell.is_object() && cell.contains("_t")) text = cell["_t"].is_string() ? cell["_t"].get<std::string>() : cell["_t"].dump();
            const std::string where = "sheet " + name + " row " + std::to_string(number) + ", column " + column;
            // A "key-" column wins wherever it stands, replacing a key taken from an earlier
            // column. The fallback uses the cell's raw text, so a "date-" key is the written date
            // and not its seconds.
            if (type == "key-") key = text;
            else if (!key && (type.empty() || type == "date-") && !text.empty()) key = text;
            // Empty cells of the typed kinds store nothing.
            if (!type.empty() && type != "key-" && type != "bool-" && TrimText(text).empty()) continue;
            // Column "int-price" with the text "12" becomes the member "price" with the number 12.
            object[column.substr(type.size())] = Cell(type, text, where);
        }
        result[key.value_or("")] = std::move(object);
    }
    open_.pop_back();
    return result;
}

std::optional<ordered_json> GenericParser::ParseSheetToObject(const std::string& spreadsheetId, int sheet) {
    lastError.clear();
    // A refusal skips the pop_back in Parse, so open_ may still hold sheets of a failed run; left
    // there, they would make the next run report a false cycle.
    open_.clear();
    try {
        return Parse(spreadsheetId, sheet);
    } catch (const SheetRefusal& refusal) {
        lastError = refusal.reason;
        platform::Log::Error("#Sheets# " + refusal.reason);
        return std::nullopt;
    }
}

std::optional<std::string> GenericParser::ParseSheetToString(const std::string& spreadsheetId, int sheet) {
    auto object = ParseSheetToObject(spreadsheetId, sheet);
    if (!object) return std::nullopt;
    return object->dump();
}

}  // namespace modules
