// Fuzzes the game-data check, from memory: any bytes, read with the report of their lines
// as start-up reads dataWSE.ini, give a check whose every problem agrees with the document
// and the report: in line order, on the lines the file has, each on the line it is about;
// nothing crashes or hangs. (The reader harness holds the report to the slots read, and
// to the report read in blocks of every size from 1 to 64 bytes.)
#include "app/gamedatacheck.h"
#include "gamedatacheckagreement.h"
#include "ini/clsini.h"

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    clsINI ini;
    IniLineReport lines;
    const IniReadResult result = ini.ReadBytes(bytes, u"dataWSE.ini"_s, &lines);

    GameDataCheckAgreement::verify(ini, lines, result.overflow, GameDataCheck::check(ini, lines, result.overflow));
    return 0;
}
