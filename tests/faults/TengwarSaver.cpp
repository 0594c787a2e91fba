// Saves the Tengwar through the program's own save, as the save dialog does, for the fault
// tests:
//   tengwar_saver FILE COUNT   saves the rounds after the one FILE holds, COUNT of them
//                              (0: for ever); see SavedRounds.h
// A failed save is printed and ends the program with status 1.
#include "dialogs/TextFiles.h"
#include "tests/faults/SavedRounds.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

using namespace veldrask;

namespace {

long RoundOfFile(const char* file) {
    std::ifstream stream(file, std::ios::binary);
    std::string start(32, '\0');
    stream.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(stream.gcount()));
    return test::RoundOfSavedFile(start);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tengwar_saver FILE COUNT\n");
        return 2;
    }
    const QString file = QFile::decodeName(argv[1]);
    const long count = std::atol(argv[2]);
    const long first = RoundOfFile(argv[1]) + 1;
    for (long round = first; count == 0 || round < first + count; ++round) {
        const QString reason =
            SaveTengwarFile(file, test::CodesOfRound(round), TengwarFileForm::FontCodes);
        if (!reason.isEmpty()) {
            std::fprintf(stderr, "tengwar_saver: %s\n", qPrintable(reason));
            return 1;
        }
    }
    return 0;
}
