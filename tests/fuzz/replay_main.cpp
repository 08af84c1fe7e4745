// Runs a fuzz target without a fuzzing engine: every file of its corpus folder, then a fixed series of
// pseudo-random inputs derived from them, so the test run catches crashes and hangs on hostile input.
// Built with clang and DOVRA_FUZZ=ON, the same target links libFuzzer instead.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void feed(const QByteArray& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                           std::size_t(input.size()));
}

QByteArray mutate(QByteArray input, QRandomGenerator& random) {
    const int edits = random.bounded(1, 9);
    for (int i = 0; i < edits; ++i) {
        const int choice = random.bounded(4);
        const int at = input.isEmpty() ? 0 : random.bounded(int(input.size()));
        if (choice == 0 && !input.isEmpty()) {
            input[at] = char(random.bounded(256));
        } else if (choice == 1) {
            input.insert(at, char(random.bounded(256)));
        } else if (choice == 2 && !input.isEmpty()) {
            input.remove(at, random.bounded(1, 64));
        } else if (!input.isEmpty()) {
            input.truncate(at);
        }
    }
    return input;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<QByteArray> corpus{QByteArray()};
    if (argc > 1) {
        const QDir folder(QString::fromLocal8Bit(argv[1]));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly)) {
                corpus << file.readAll();
            }
        }
    }
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 2000;
    QRandomGenerator random(20261214);
    for (const QByteArray& input : std::as_const(corpus)) {
        feed(input);
    }
    for (int i = 0; i < rounds; ++i) {
        feed(mutate(corpus.at(random.bounded(int(corpus.size()))), random));
    }
    return 0;
}
