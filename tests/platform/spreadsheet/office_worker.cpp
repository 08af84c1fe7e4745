// A test process with an office's conversion running. "convertir FILE": runs a stand-in for the conversion
// (a shell that starts a process of its own and waits for it, as the office's launcher does), which writes
// its own number and that process's to FILE, one a line, and is given up only after ten minutes.
#include <support/libreoffice.h>
#include <support/workstations.h>

int dovra::test::worker(const QStringList& args, QTextStream&) {
    if (args.size() != 3 || args.at(1) != QLatin1String("convertir")) {
        return 2;
    }
    return runToItsEnd(QStringLiteral("/bin/sh"),
                       {QStringLiteral("-c"),
                        QStringLiteral("echo $$ > \"$0.part\"; sleep 600 & echo $! >> \"$0.part\"; "
                                       "mv \"$0.part\" \"$0\"; wait"),
                        args.at(2)},
                       600000)
               ? 0
               : 1;
}
