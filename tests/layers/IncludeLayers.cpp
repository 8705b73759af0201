/*
 * Finds includes that break the layering of the source tree. Each source file is mapped to a unit
 * by its path, each include line to the unit it reaches, and a rule check returns either an empty
 * text or the reason for the refusal. Areas are ranked, and a unit may include only its own or
 * lower ranks, with separate rules for the window backend, the protocol, the server, the fuzz
 * targets and the app. The findings are sorted so that the report is stable.
 */
#include "IncludeLayers.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace layers {
namespace {

namespace fs = std::filesystem;

// The order is the rule: an area's index is its rank, so a new area has to be inserted at its
// place in the layering. The array size has to grow with it.
constexpr std::array<const char*, 12> kAreas = {"platform", "kernel",   "data",     "presentation",
                                                "server",   "modules",  "liveops",  "services",
                                                "game",     "world",    "screens",  "devtools"};

int RankOf(const std::string& area) {
    for (size_t i = 0; i < kAreas.size(); ++i)
        if (area == kAreas[i]) return static_cast<int>(i);
    // Also tells callers that a name is no area at all, which they turn into an empty unit.
    return -1;
}

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The unit an include names: its first folder, or the sub-unit it reaches into.
std::string UnitOfInclude(const std::string& include) {
    // The two sub-units are tested before the first folder is cut off; otherwise an include of
    // platform/sdl/ would count as plain platform.
    if (StartsWith(include, "platform/sdl/")) return "platform/sdl";
    if (StartsWith(include, "server/protocol/")) return "server/protocol";
    const auto slash = include.find('/');
    // A bare file name has no folder to judge by, so it gets no unit and is later allowed.
    if (slash == std::string::npos) return "";
    const std::string first = include.substr(0, slash);
    return RankOf(first) >= 0 ? first : "";
}

// The area a unit sits in, for its rank.
std::string AreaOf(const std::string& unit) { return unit.substr(0, unit.find('/')); }

// The header a line includes ("" when it includes none) and whether in angle brackets.
std::string IncludedBy(const std::string& line, bool& system) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    // Blanks are allowed between the hash sign and the word, so an indented directive is found
    // too.
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    // 7 is the length of "include". The next character must open a quote or an angle bracket, so
    // include_next and macro includes are passed over.
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return "";
    // Set only when a name may follow; on the earlier returns the caller's value stays as it was.
    system = line[i] == '<';
    const size_t end = line.find(system ? '>' : '"', i + 1);
    return end == std::string::npos ? "" : line.substr(i + 1, end - i - 1);
}

bool IsWindowHeader(const std::string& include) {
    return StartsWith(include, "SDL") || StartsWith(include, "GL/") || StartsWith(include, "imgui") ||
           StartsWith(include, "backends/imgui");
}

}  // namespace

std::string UnitOfFile(const std::string& path) {
    // Has to come before the app/ test, which would otherwise claim the server's executable. The
    // top-level server/ folder belongs here, while src/server/ is the ranked area handled further
    // down.
    if (StartsWith(path, "app/orchard-server/") || StartsWith(path, "server/")) return "orchard-server";
    if (StartsWith(path, "app/")) return "app";
    if (StartsWith(path, "fuzz/server_")) return "orchard-server";
    if (StartsWith(path, "fuzz/")) return "fuzz";
    if (!StartsWith(path, "src/")) return "";
    // Drops the four characters of "src/", so that the rest starts with the area.
    const std::string rest = path.substr(4);
    if (StartsWith(rest, "platform/sdl/")) return "platform/sdl";
    if (StartsWith(rest, "server/protocol/")) return "server/protocol";
    const auto slash = rest.find('/');
    // A file lying directly in src/ belongs to no area and is not checked.
    if (slash == std::string::npos) return "";
    const std::string area = rest.substr(0, slash);
    return RankOf(area) >= 0 ? area : "";
}

// Returns an empty text when the include is allowed, otherwise the reason. The order of the tests
// matters: the exemptions and special units come first, and the comparison of ranks is left for
// the plain areas.
std::string CheckInclude(const std::string& unit, const std::string& include, bool system) {
    if (system) {
        if (IsWindowHeader(include) && unit != "platform/sdl")
            return unit + " may not include <" + include + ">: only platform/sdl includes SDL, OpenGL and Dear ImGui";
        return "";
    }
    const std::string target = UnitOfInclude(include);
    // The app is let through before the window backend is tested, which is what allows it to
    // choose that backend.
    if (target.empty() || target == unit || unit == "app") return "";
    if (target == "platform/sdl")
        return unit + " may not include platform/sdl: only the game's executable chooses the window backend";
    // Fuzz targets may reach everything except the window backend, which the test above has
    // already refused.
    if (unit == "fuzz") return "";
    if (unit == "server/protocol" || unit == "orchard-server") {
        // The server and the protocol may use the platform, and the server also the protocol. They
        // do not fall through to the ranks.
        if (target == "platform") return "";
        if (target == "server/protocol" && unit == "orchard-server") return "";
        return unit + " may not include " + target + ": it reaches only the platform" +
               (unit == "orchard-server" ? " and the protocol" : "");
    }
    if (unit == "platform/sdl") {
        if (target == "platform") return "";
        return unit + " may not include " + target + ": the window backend reaches only the platform";
    }
    // Example: kernel has rank 1 and data rank 2, so kernel may not include data, but data may
    // include kernel. A target of server/protocol takes the rank of server, 4, so modules at 5 may
    // use it.
    if (RankOf(AreaOf(target)) > RankOf(AreaOf(unit)))
        return unit + " may not include " + target + " (a later layer)";
    return "";
}

std::vector<Violation> FindViolations(const fs::path& root) {
    std::vector<Violation> found;
    for (const char* top : {"src", "app", "server", "fuzz"}) {
        // A missing top folder is skipped, since iterating over it would throw.
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file()) continue;
            const auto extension = entry.path().extension();
            if (extension != ".h" && extension != ".cpp") continue;
            // The generic form uses forward slashes on each platform, which the prefix tests in
            // UnitOfFile depend on.
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            const std::string unit = UnitOfFile(relative);
            if (unit.empty()) continue;
            std::ifstream in(entry.path());
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                bool system = false;
                const std::string include = IncludedBy(text, system);
                if (include.empty()) continue;
                std::string rule = CheckInclude(unit, include, system);
                if (!rule.empty()) found.push_back({relative, line, include, std::move(rule)});
            }
        }
    }
    // Directory iteration has no fixed order, so sorting by file and then line keeps the output
    // the same between runs.
    std::sort(found.begin(), found.end(), [](const Violation& a, const Violation& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return found;
}

std::string ToText(const Violation& v) {
    // Gives, for example, src/kernel/A.cpp:3: #include "data/B.h": kernel may not include data (a
    // later layer).
    return v.file + ":" + std::to_string(v.line) + ": #include \"" + v.include + "\": " + v.rule;
}

}  // namespace layers
