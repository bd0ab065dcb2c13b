// Feeds every file of the given corpus folders (or single files) to the harness once,
// so that the kept corpus runs with the normal test suite, without libFuzzer.
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

bool replay(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    std::fprintf(stderr, "%s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        const QString path = QFile::decodeName(argv[i]);
        const QStringList names = QFileInfo(path).isDir() ? QDir(path).entryList(QDir::Files, QDir::Name)
                                                          : QStringList{QString()};
        for (const QString &name : names) {
            if (!replay(name.isEmpty() ? path : QDir(path).filePath(name)))
                return 1;
            ++files;
        }
    }
    std::fprintf(stderr, "replayed %d inputs\n", files);
    return files > 0 ? 0 : 1;
}
