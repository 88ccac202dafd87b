/*
 * Takes a tool's arguments to checked values, or ends the program. The tool adds its options to
 * the parser, calls process(), and only then reads values through integer() and real(). Faults
 * found on the way go through fail(), so they share one wording and exit status 2.
 */
#include "CommandLine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

const char* zorvikVersion() { return ZORVIK_VERSION; }

TCommandLine::TCommandLine(const QString& name, const QString& description) : FName(name)
{
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addVersionOption();
}

QStringList TCommandLine::arguments(int argc, char* argv[])
{
    QStringList list;
    for (int i = 0; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
    return list;
}

void TCommandLine::process(const QStringList& arguments)
{
    // parse() only reports an error, where Qt's own process() would print it and exit with status
    // 1.
    if (!parser.parse(arguments)) fail(parser.errorText());
    // Qt adds --help-all for its own options, which these tools do not take: the same help.
    if (parser.isSet("help") || parser.isSet("help-all")) {
        // Qt names the program by its path when an application object exists; the name reads better.
        QString help = parser.helpText();
        const qsizetype usage = help.indexOf("Usage: ");
        if (usage >= 0) {
            // "Usage: " is 7 characters long, so the program's name starts at usage + 7 and runs
            // to the next blank.
            const qsizetype end = help.indexOf(' ', usage + 7);
            help.replace(usage + 7, end - (usage + 7), FName);
        }
        std::fputs(help.toLocal8Bit().constData(), stdout);
        std::exit(0);
    }
    if (parser.isSet("version")) {
        std::printf("%s %s\n", FName.toLocal8Bit().constData(), zorvikVersion());
        std::exit(0);
    }
}

void TCommandLine::fail(const QString& message) const
{
    // Output already printed goes out before the message, so the two keep their order when they
    // share a terminal.
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", FName.toLocal8Bit().constData(),
                 message.toLocal8Bit().constData(), FName.toLocal8Bit().constData());
    std::exit(2);
}

long long TCommandLine::integer(const QString& option, long long min, long long max) const
{
    bool ok = false;
    const long long value = parser.value(option).toLongLong(&ok);
    // An option neither given nor defaulted has an empty value, which fails here too: give it a
    // default or check isSet() first.
    if (!ok || value < min || value > max)
        fail(QString("--%1 takes a whole number from %2 to %3, not '%4'").arg(option).arg(min).arg(max).arg(parser.value(option)));
    return value;
}

double TCommandLine::real(const QString& option, double min, double max) const
{
    bool ok = false;
    const double value = parser.value(option).toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < min || value > max)
        fail(QString("--%1 takes a number from %2 to %3, not '%4'").arg(option).arg(min).arg(max).arg(parser.value(option)));
    return value;
}
