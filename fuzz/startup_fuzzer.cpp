// Fuzzes start-up of the editor: any bytes as both dataWSE.ini and savedWS.ini, loaded as
// the program starts (from a folder emptied before each run), then the first set and one the
// last byte picks chosen, "Standards" and Create Code, in one and three parts, and Enter.
// Every problem must come to the user as a message; nothing crashes, hangs or escapes.
#include "app/editor.h"
#include "app/key.h"
#include "fuzzfolder.h"
#include "ini/wseerror.h"
#include "recordingnotifier.h"

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QStringList files{u"dataWSE.ini"_s, u"savedWS.ini"_s};
    FuzzFolder::hold(files, bytes);

    RecordingNotifier notifier;
    notifier.choice = Notifier::Answer::Discard; // a save that fails is dropped, never retried
    Editor editor(notifier);
    editor.Load(FuzzFolder::path());
    const qsizetype sets = editor.setItems().size();
    if (sets == 0)
        return 0;
    // The first set in one part, then one the last byte picks in three; Enter makes the code again.
    const qint16 picked[] = {0, qint16(size > 0 ? data[size - 1] % sets : 0)};
    for (int k = 0; k < 2; ++k) {
        editor.setSetIndex(picked[k]); // a position the list holds: never raises
        editor.standardsClick();
        editor.setThreeParts(k == 1);
        editor.CreateCodeClick();
    }
    editor.keyPress(Key::Enter);
    return 0;
}
