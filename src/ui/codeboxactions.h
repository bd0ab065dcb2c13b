// The code box's own commands: copying the code, plain or in an emulator's cheat format,
// and exporting it to a file, from the box's context menu and from Ctrl+Shift+C.
#pragma once

#include "codegen/cheatformats.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class Editor;
class QAction;
class QPlainTextEdit;
class QPoint;
class QWidget;
class TransientNote;

class CodeBoxActions : public QObject
{
    Q_OBJECT
public:
    // What the user chose in the export dialog: the file and the filter that names its format.
    struct ExportChoice
    {
        QString path;
        QString filter;
    };
    // Asks for the file to export to, offering `proposedPath` (a folder and a file name with
    // the first filter's suffix); nullopt when the user cancels.
    using ExportDialog = std::function<std::optional<ExportChoice>(QWidget *parent, const QString &proposedPath,
                                                                   const QString &filters)>;

    // The text comes from the editor's code, which the window keeps equal to the box's text.
    // The shortcut works anywhere in `window`; a note over `statusLine` says what was done.
    CodeBoxActions(QPlainTextEdit &code, Editor &editor, QWidget &window, const QList<QWidget *> &statusLine);

    // Tests answer the export dialog themselves.
    void setExportDialog(ExportDialog dialog) { m_exportDialog = std::move(dialog); }

    // Says `text` on the status line, as the notes of a copy or export do.
    void flash(const QString &text);
    void copy(CheatFormats::Format format);
    void exportCode();
    // "Read code back" and Ctrl+Shift+V: the code on the clipboard into the editor.
    void readBackClipboard();

private:
    QAction *addAction(const QString &text, const std::function<void()> &run);
    void showMenu(const QPoint &pos);
    QString codeText() const;
    QString proposedPath() const;
    void writeFile(const QString &path, CheatFormats::Format format, const QString &code);
    bool mayReplace(const QString &path, CheatFormats::Format format) const;

    QPlainTextEdit &m_code;
    Editor &m_editor;
    QWidget &m_window;
    TransientNote *m_note = nullptr;
    QList<QAction *> m_actions;
    ExportDialog m_exportDialog;
    QString m_folder; // where the last export went, for the next one in this run
};
