// Fuzzes start-up of the editor: any bytes as both dataWSE.ini and savedWS.ini, loaded as
// the program starts, then a few sets chosen, "Standards" and Create Code, in one and three
// parts. Every problem must come to the user as a message; nothing crashes, hangs or escapes.
#include "editor.h"
#include "fuzzfolder.h"
#include "recordingnotifier.h"
#include "wseerror.h"

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    FuzzFolder::put(u"dataWSE.ini"_s, bytes);
    FuzzFolder::put(u"savedWS.ini"_s, bytes);

    RecordingNotifier notifier;
    notifier.choice = Notifier::Answer::Discard; // a save that fails is dropped, never retried
    Editor editor(notifier);
    editor.Load(FuzzFolder::path());
    const qsizetype sets = qMin<qsizetype>(editor.setItems().size(), 4);
    for (qsizetype k = 0; k < sets; ++k) {
        editor.setSetIndex(qint16(k)); // a position the list holds: never raises
        editor.standardsClick();
        editor.setThreeParts(k % 2 == 1);
        editor.CreateCodeClick();
        editor.keyPress(13);
    }
    return 0;
}
