// One save for the fault tests, run with the failio library preloaded: reads savedWS.ini,
// makes the next generation's change, arms the library, saves, and prints what the save
// said: "ok" or "failed: <reason>", then "fired <n>" and whether the change is still in memory.
// With "naive" it saves as a bare QSaveFile does (write and commit, nothing checked), to show
// that the loop catches a writer that reports success over a bad file.
#include "ini/clsini.h"
#include "savedgenerations.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>

namespace {

using ArmFunction = int (*)(int);

int arm(int on)
{
    static const auto fn = reinterpret_cast<ArmFunction>(::dlsym(RTLD_DEFAULT, "failio_arm"));
    return fn ? fn(on) : -1;
}

IoResult naiveSave(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return IoResult::failure(file.errorString());
    file.write(bytes);
    return file.commit() ? IoResult::success() : IoResult::failure(file.errorString());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: failiosave FILE GENERATION [naive]\n");
        return 2;
    }
    const QString path = QFile::decodeName(argv[1]);
    const qint64 g = QByteArray(argv[2]).toLongLong();
    const bool naive = argc > 3 && std::strcmp(argv[3], "naive") == 0;

    clsINI ini;
    ini.ReadFile(path);
    if (g == 0)
        SavedGenerations::build(ini, 0);
    else
        SavedGenerations::step(ini, g);
    const QByteArray expected = ini.toBytes();

    arm(1);
    const IoResult result = naive ? naiveSave(path, expected) : ini.WriteToFile(path);
    const int fired = arm(0);

    if (result.ok)
        std::printf("ok\n");
    else
        std::printf("failed: %s\n", result.reason.toUtf8().constData());
    std::printf("fired %d\n", fired);
    std::printf("%s\n", ini.toBytes() == expected ? "kept" : "lost");
    return 0;
}
