// The manners every Zorvik command-line tool shares, over Qt's parser:
// --help on standard output and --version, both with status 0; "--" ends the
// options; a bad option or value is named in one line on standard error with
// status 2, before any work is done.
#pragma once
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

class TCommandLine {
public:
    // name: the program's name in messages; description: the first lines of --help.
    TCommandLine(const QString& name, const QString& description);

    // Add the tool's own options and positional arguments here before process().
    QCommandLineParser parser;

    // The arguments as the program got them, for a tool that reads them
    // before it makes an application object (which a window tool needs a display for).
    static QStringList arguments(int argc, char* argv[]);

    // Parses the arguments (argv[0] first). Prints help or the version and exits 0
    // when asked; exits 2 naming the fault when an option is unknown or lacks its value.
    void process(const QStringList& arguments);

    // "name: message" and a hint at --help on standard error, then exit status 2.
    [[noreturn]] void fail(const QString& message) const;

    // The option's value as a whole number in [min, max], or fail() naming the option.
    long long integer(const QString& option, long long min, long long max) const;
    // The option's value as a finite number in [min, max], or fail() naming the option.
    double real(const QString& option, double min, double max) const;

    // The program's name in messages.
    const QString& name() const { return FName; }

private:
    QString FName;
};

// The project's version, as CMake's project() states it.
const char* zorvikVersion();
