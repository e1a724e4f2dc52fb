// Runs a fuzz target without libFuzzer: every seed of the corpus folder, then
// deterministic mutations of the seeds (bit flips, cuts, inserted bytes, boundary
// numbers written over the data) until the time is up. A crash or a hang fails the
// smoke test; the full search runs with libFuzzer (scripts/fuzz.sh).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

Bytes mutate(const Bytes& seed, std::mt19937& rng) {
    Bytes b = seed;
    const int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        switch (rng() % 6) {
        case 0: // flip a bit
            if (!b.empty())
                b[rng() % b.size()] ^= uint8_t(1u << (rng() % 8));
            break;
        case 1: // cut the tail
            if (!b.empty())
                b.resize(rng() % b.size());
            break;
        case 2: // insert a byte
            b.insert(b.begin() + std::ptrdiff_t(b.empty() ? 0 : rng() % (b.size() + 1)),
                     uint8_t(rng()));
            break;
        case 3: { // a boundary number over four bytes
            static const uint32_t edges[] = {0,          1,          0x7fff,     0x8000,
                                             0xffff,     0x7fffffff, 0x80000000, 0xffffffff,
                                             0x00010000, 581204};
            if (b.size() >= 4) {
                const uint32_t v = edges[rng() % (sizeof edges / sizeof edges[0])];
                std::memcpy(&b[rng() % (b.size() - 3)], &v, 4);
            }
            break;
        }
        case 4: // overwrite a byte
            if (!b.empty())
                b[rng() % b.size()] = uint8_t(rng());
            break;
        case 5: // duplicate a slice
            if (b.size() > 2 && b.size() < (1u << 20)) {
                const size_t from = rng() % b.size();
                const size_t len = 1 + rng() % std::min<size_t>(64, b.size() - from);
                Bytes slice(b.begin() + std::ptrdiff_t(from),
                            b.begin() + std::ptrdiff_t(from + len));
                b.insert(b.begin() + std::ptrdiff_t(rng() % b.size()), slice.begin(), slice.end());
            }
            break;
        }
    }
    return b;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [--seconds N]\n", argv[0]);
        return 2;
    }
    double seconds = 5;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--seconds")
            seconds = std::atof(argv[i + 1]);

    std::vector<Bytes> seeds;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            seeds.emplace_back(bytes.begin(), bytes.end());
        }
    }
    seeds.emplace_back(); // the empty input
    for (const Bytes& s : seeds)
        LLVMFuzzerTestOneInput(s.data(), s.size());

    std::mt19937 rng(20261213);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long runs = 0;
    while (std::chrono::steady_clock::now() < end) {
        const Bytes input = mutate(seeds[rng() % seeds.size()], rng);
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++runs;
    }
    std::printf("%zu seeds, %ld mutated inputs, no crash\n", seeds.size(), runs);
    return 0;
}
