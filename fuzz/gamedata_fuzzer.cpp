// Fuzzes the game-data check, from memory: any bytes, read as start-up reads dataWSE.ini,
// with the report of its lines (read a block of a few bytes at a time, as a file is read,
// wherever its blocks end), give a check whose every problem agrees with the document and
// the report: in line order, on the lines the file has, each on the line it is about;
// nothing crashes or hangs.
#include "app/gamedatacheck.h"
#include "gamedatacheckagreement.h"
#include "ini/clsini.h"
#include "ini/inireader.h"

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    clsINI ini;
    const IniReadResult result = ini.ReadBytes(bytes, u"dataWSE.ini"_s);
    // The report read in blocks of a few bytes, as a file is read, the size drawn from the
    // last byte as in the reader harness: the check must agree with it wherever the blocks
    // end, and the reader harness holds it to the slots read.
    const qsizetype block = 1 + (size > 0 ? data[size - 1] : 0) % 64;
    IniLineReport lines;
    IniSource source(bytes);
    (void)IniReader::read(source, &lines, block);

    GameDataCheckAgreement::verify(ini, lines, result.overflow, GameDataCheck::check(ini, lines, result.overflow));
    return 0;
}
