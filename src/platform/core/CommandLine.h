#pragma once
// The flags of a program's command line, each declared once with its help
// line: the parser, the "--help" text and the error messages all come from
// that one table, so a flag cannot be taken without being listed.
//
//   platform::CommandLine line("orchard", "plays the game");
//   line.Value("--content", "DIR", "the game content folder", line.Text(options.content));
//   line.Switch("--headless", "no window", [&] { options.headless = true; });
//   switch (line.Parse(argc, argv)) { ... }
//
// A value follows its flag ("--content DIR") or is joined to it by "="
// ("--content=DIR"). "--help" and "-h" ask for the help text. An error
// names the flag it is about: "unknown flag --bogus", "--seconds needs a
// value (N)", "--seconds: 'x' is not a number".
#include <functional>
#include <string>
#include <vector>

namespace platform {

class CommandLine {
public:
    // Takes a flag's value: an empty text when it took it, else why not.
    using Taker = std::function<std::string(const std::string& value)>;

    enum class Outcome { Run, Help, Error };

    CommandLine(std::string program, std::string summary);

    // A flag without a value.
    CommandLine& Switch(std::string name, std::string help, std::function<void()> onSeen);
    // A flag with a value, shown as `valueName` in the help.
    CommandLine& Value(std::string name, std::string valueName, std::string help, Taker take);
    // A flag whose value may be left out ("--self-test" or "--self-test NAME"):
    // the next argument is its value unless it is a flag. `take` receives ""
    // when there is none. Shown as `[valueName]` in the help.
    CommandLine& OptionalValue(std::string name, std::string valueName, std::string help, Taker take);

    // Takers for the common kinds of value.
    static Taker Text(std::string& into);           // any text but an empty one
    static Taker Number(double& into, double min);  // a decimal number, at least `min`
    static Taker Integer(int& into, int min, int max);

    // Reads the arguments after the program's name. On Error, error() says
    // what was wrong in one line, naming the flag.
    Outcome Parse(int argc, const char* const* argv);
    const std::string& error() const { return error_; }

    // The usage line, the summary and one line per flag (help included).
    std::string Help() const;
    // "usage: PROGRAM [--flag VALUE] ..."
    std::string Usage() const;

private:
    struct Flag {
        std::string name, valueName, help;
        std::function<void()> onSeen;
        Taker take;
        bool optional = false;
    };
    const Flag* Find(const std::string& name) const;
    static std::string ValueText(const Flag& f);
    Outcome Fail(std::string why);

    std::string program_, summary_;
    std::vector<Flag> flags_;
    std::string error_;
};

}  // namespace platform
