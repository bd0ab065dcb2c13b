// wse-cli saved: lists, shows, saves, loads and deletes saved weapon sets through the
// same store and session that the windows use.
#pragma once

#include "app/savedsetsession.h"
#include "saved/savedsetstore.h"

#include <QStringList>

class CliContext;

class SavedCommands
{
public:
    explicit SavedCommands(CliContext &context);
    // args follow the word "saved". Returns the exit code: 0, 1 failed, 2 wrong usage.
    int run(const QStringList &args);

    static const char *help();

private:
    int list(const QStringList &args);
    int show(const QStringList &args);
    int save(const QStringList &args);
    int load(const QStringList &args);
    int remove(const QStringList &args);
    int import(const QStringList &args);

    // The position of saved set K in `position`; 0, or the exit code for a bad K.
    int select(const QString &k, qint16 &position) const;
    bool loadFolder();
    bool storeRead() const;

    CliContext &m_context;
    SavedSetStore m_store;
    SavedSetSession m_session;
};
