// wse-cli saved: lists, shows, saves, loads and deletes saved weapon sets through the
// same store and saved-sets logic that the windows use.
#pragma once

#include "saved/savedsetslist.h"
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

    // Opens the list with saved set K selected; 0, or the exit code for a bad K.
    int select(const QString &k);
    bool loadFolder();
    bool storeRead() const;

    CliContext &m_context;
    SavedSetStore m_store;
    SavedSetsList m_list;
};
